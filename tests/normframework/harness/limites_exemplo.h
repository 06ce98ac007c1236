#pragma once
// Small limits files for the in-process scenarios: a petrol car with an idle window of 600 to
// 1000 rpm and an accelerated one of 2200 to 2800 rpm, every pre-test step off, and a table that
// passes a clean engine. Tests change single keys: "Section.Key=value" lines replace a key or add
// it to its section.
#include <string>
#include <vector>

namespace fumetra::testing {

// The text with each "Section.Key=value" applied.
std::string ComAlteracoes(const std::string& texto, const std::vector<std::string>& alteracoes);

inline std::string LimitesGeralCarro(const std::vector<std::string>& alteracoes = {}) {
  return ComAlteracoes(R"(
[Diluicao]
FatorMax=2,5
Tentativas=2
[LimitesGeral]
CO2Min=6
[EnsaioMA]
Tempo=30000
Tentativas=1
[EnsaioML]
Tempo=30000
Tentativas=2
[Rotacao]
MLMin=600
MLMax=1000
MAMin=2200
MAMax=2800
TentativasEstabilizacao=1
WaitEstabML=0
[PreTeste]
TipoRegrigeracao=0
VerificaInspVisual=0
AguardaTemperatura=0
VerificaPurga=0
DescontaminaHC=0
VerificaEstabilizacaoML=0
VerificaFumacaPreta=0
[Teste]
DescontaminacaoCarter=0
[Aceleracao]
AguardaSaidaML=0
[Temperatura]
Min=60
Ar=60
Outros=60
[HCGeral]
HCMaxEquip=5000
HCMaxDescont=20
)", alteracoes);
}

// One table section for every model year; keys as "Key=value" lines (COcMax 1.0 and HCcMax 400
// unless given).
inline std::string TabelaCarro(const std::vector<std::string>& chaves = {}) {
  std::vector<std::string> alteracoes;
  for (const std::string& c : chaves) alteracoes.push_back("Limite1." + c);
  return ComAlteracoes("[Limite1]\nAnoMin=-1\nAnoMax=2100\nCOcMax=1,0\nHCcMax=400\n", alteracoes);
}

}  // namespace fumetra::testing

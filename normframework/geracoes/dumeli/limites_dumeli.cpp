/*
 * Reads the limits of a generation whose step switches are mostly fixed in code instead of taken
 * from the file. Folders, temperature and table sections start from the functions shared with the
 * Bracela reading, and the temperature waits are then replaced by this generation's own keys. The
 * values read here steer the later wait for a warm engine, which takes its times and engine speed
 * from the temperature structure.
 */
#include "geracoes/dumeli/limites_dumeli.h"

#include "geracoes/bracela/limites_bracela.h"
#include "ini/ini_document.h"
#include "limits/valores_ini.h"

namespace fumetra::normframework {


std::optional<std::string_view> TLeituraLimitesDumeli::PastaCategoria(domain::TEquipamento equipamento,
                                                                      TCategoriaVeiculo categoria) const {
  return PastaCarroOuMoto(equipamento, categoria);
}

// Deliberately empty: fumaca keeps the values the caller gave it.
void TLeituraLimitesDumeli::LeFumacaPreta(const TDocumentoLimites&, TFumacaPreta&) const {}

// Starts from a default structure and not from the base reading, so a switch that is not assigned
// below keeps its default whatever the file says.
TChavesLimites TLeituraLimitesDumeli::LeChaves(const TDocumentoLimites&, bool analisadorGases) const {
  TChavesLimites chaves;
  TPreTeste& p = chaves.PreTeste;
  p.VerificaInspVisual = true;
  p.AguardaTemperatura = true;
  // Purge and HC cleaning follow the equipment: both are on with the gas analyser and off without
  // it.
  p.RealizaPurga = analisadorGases;
  p.DescontaminaHC = analisadorGases;
  p.VerificaEstabilizacaoML = true;
  p.VerificaEstabilizacaoCorte = true;
  // Without the gas analyser the three test switches stay at their defaults.
  if (analisadorGases) chaves.Teste = {true, true, true};
  chaves.AguardaSaidaML = true;
  return chaves;
}

TEnsaio TLeituraLimitesDumeli::LeEnsaio(const TDocumentoLimites& geral, const char* secao, int32_t tempo,
                                        uint32_t tentativas) const {
  return LeEnsaioSemMedia(geral, secao, tempo, tentativas);
}

TEnsaioOpacidade TLeituraLimitesDumeli::LeEnsaioOpac(const TDocumentoLimites& geral) const {
  return LeCicloOpacidade(geral);
}

TTemperatura TLeituraLimitesDumeli::LeTemperatura(const TDocumentoLimites& g, const TVeiculoLimites& veiculo) const {
  TTemperatura t = LeTemperaturaCarroPelaRefrigeracao(g, veiculo);
  // These assignments come after the shared reading because that call returns the whole structure.
  // With both keys missing the times are 0, and AguardaAquecimento then waits without a time limit
  // and shows no counter.
  t.AguardaTempoMin = Cardinal(LerInteiro(g, "Temperatura", "AguardaTempoMin", 0));
  t.AguardaTempoMax = Cardinal(LerInteiro(g, "Temperatura", "AguardaTempoMax", 0));
  t.TipoRotacaoAguarda = Enumeracao<TTipoRotacao>(LerInteiro(g, "Temperatura", "TipoRotacaoAguarda", 0));
  return t;
}

bool TLeituraLimitesDumeli::TemRotinaDeBusca(std::string_view rotina) const {
  return rotina == "BuscaFaixaAno" || rotina == "BuscaFaixaAnoCilindradas" || rotina == "BuscaTempos" ||
         rotina == "BuscaFaixaAnoAltitude";
}

TSecaoTabela TLeituraLimitesDumeli::LeTabela(const TDocumentoLimites& tabela, const std::string& secao,
                                             const TPadroesTabela& padroes) const {
  // Nothing is added to the shared section, so DilMax is not read here, and ComparaLimitesDumeli
  // does not test it.
  return LeTabelaAntiga(tabela, secao, padroes);
}

const TLeituraLimites& LeituraLimitesDumeli() {
  static const TLeituraLimitesDumeli leitura;
  return leitura;
}

}  // namespace fumetra::normframework

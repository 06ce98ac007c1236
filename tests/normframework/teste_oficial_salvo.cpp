/*
 * Shared checks and preparations for tests that play a whole official procedure and then inspect
 * what it left on disk. A preparation function edits the installation's ini files before the run;
 * the run yields a transcript, a result code and the installation folder. The checks then read the
 * transcript for the order or absence of calls, and the folder for saved tests. ExecutaSalvo joins
 * these steps for runs that must save exactly one test.
 */
#include "teste_oficial_salvo.h"

#include <gtest/gtest.h>

#include "datapacket/packet_reader.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "support/fast_installation.h"

namespace fumetra::normframework::testing {

void EsperaEmOrdem(const std::string& texto, const std::vector<std::string>& pecas) {
  size_t desde = 0;
  for (const std::string& p : pecas) {
    const size_t achou = texto.find(p, desde);
    EXPECT_NE(achou, std::string::npos) << "not in order: " << p << "\n" << texto;
    // The next search starts after the end of this match, so a repeated piece needs a second
    // occurrence. A missing piece leaves the position alone, and the later ones are still checked.
    if (achou != std::string::npos) desde = achou + p.size();
  }
}

size_t Ocorrencias(const std::string& texto, const std::string& trecho) {
  size_t n = 0;
  // Advancing by one character also counts overlapping matches: "aa" occurs twice in "aaa".
  for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
  return n;
}

std::string TesteSalvo(const TExecucao& e) {
  const auto pastas = PastasDeTestes(e.instalacao);
  EXPECT_EQ(pastas.size(), 1u);
  // ASSERT cannot be used in a function that returns a value, so this guards pastas[0]; the caller
  // gets an empty name.
  if (pastas.size() != 1) return {};
  ConfereConjunto(e.instalacao, pastas[0], 1);
  EXPECT_EQ(RegistrosIndice(e.instalacao), 1u);
  EXPECT_NE(e.transcricao.find("ShowResultado(1)"), std::string::npos);
  return pastas[0];
}

datapacket::DataPacket Leituras(const TExecucao& e, const std::string& pasta) {
  return datapacket::LoadDataPacket(ArquivoResultado(e.instalacao, pasta + "\\leituras.xml"));
}

TExecucao ExecutaSalvo(const char* cenario, const TPreparo& prepara, domain::TResultado codigo, const char* veredito,
                       const fumetra::testing::TempDir& pasta, std::string& salvo) {
  TExecucao e = NoPlugin(cenario, pasta, prepara);
  EXPECT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, codigo);
  salvo = TesteSalvo(e);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), veredito);
  return e;
}

void NadaSalvo(const TExecucao& e) {
  EXPECT_EQ(RegistrosIndice(e.instalacao), 0u);
  EXPECT_TRUE(PastasDeTestes(e.instalacao).empty());
  EXPECT_EQ(e.transcricao.find("ShowResultado("), std::string::npos);
}

void NadaAntesDoPrimeiroPasso(const TExecucao& e) {
  for (const char* passo : {"SolicitaForm(\"tipo_refrigeracao\"", "SolicitaPreInspecao(", "Equipamento(fePurga",
                            "SolicitaGetData"}) {
    EXPECT_EQ(e.transcricao.find(passo), std::string::npos) << passo << " before the refusal";
  }
}

void Rapida(const std::string& instalacao) { fumetra::testing::ShortenTimes(instalacao, 50); }

void RapidaOpacimetro(const std::string& instalacao) {
  Rapida(instalacao);
  ASSERT_TRUE(ini::IniFile(paths::ResolveIn(instalacao, "\\data\\conf\\res_opcoes.ini")).WriteInteger("Geral", "Equipamento", 2));
}

TPreparo NaNorma(const std::string& norma, bool opacimetro, const std::function<void(const std::string&)>& altera) {
  // Captured by value, because the returned function runs after the arguments are gone.
  return [norma, opacimetro, altera](const std::string& instalacao) {
    if (opacimetro) {
      RapidaOpacimetro(instalacao);
    } else {
      Rapida(instalacao);
    }
    UsaNorma(instalacao, norma);
    // Runs last, so a test can override any setting made above. It is called unconditionally and
    // must not be an empty function.
    altera(instalacao);
  };
}

void UsaNorma(const std::string& instalacao, const std::string& norma) {
  ASSERT_TRUE(ini::IniFile(paths::ResolveIn(instalacao, "\\data\\conf\\res_opcoes.ini"))
                  .WriteString("norma", "diretorio_relativo", "\\data\\Normas\\" + norma));
}

}  // namespace fumetra::normframework::testing

// Official tests of the Arvelo regulation end to end: the real Arvelo.so through the scripted test
// host, on the fast variant of the staged installation with Arvelo as the current regulation.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "cenario_support.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

void Arvelo(const std::string& instalacao) {
  Rapida(instalacao);
  UsaNorma(instalacao, "Arvelo");
}

std::string InfoArvelo(const TExecucao& e, const std::string& pasta, const char* campo) {
  return Campo(e.instalacao, pasta + "\\info.xml", 1, campo);
}

// The lines of info.xml's extra block.
std::vector<std::string> LinhasExtraArvelo(const std::string& extra) {
  std::vector<std::string> linhas;
  for (size_t desde = 0, fim; (fim = extra.find("<br>", desde)) != std::string::npos; desde = fim + 4) {
    linhas.push_back(extra.substr(desde, fim - desde));
  }
  return linhas;
}

TEST(Arvelo, CarWithTwoExhaustsAndTwoFuelsAsksForTheProbeWithEveryFuel) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("arvelo_carro_aprovado.scn", Arvelo, TResultado::tErrNone, "Aprovado", pasta, salvo);
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 4u);
  const std::vector<std::pair<std::string, std::string>> ordem = {
      {"1", "Gasolina"}, {"1", "Álcool"}, {"2", "Gasolina"}, {"2", "Álcool"}};
  for (size_t i = 0; i < ordem.size(); ++i) {
    EXPECT_EQ(l.Text(i, l.FieldIndex("escap")), ordem[i].first) << i;
    EXPECT_EQ(l.Text(i, l.FieldIndex("combust")), ordem[i].second) << i;
    EXPECT_EQ(l.Text(i, l.FieldIndex("ml_rpm")), "800") << i;  // the measured speed: none left its window
    EXPECT_FALSE(l.Text(i, l.FieldIndex("ml_lambda")).empty()) << i;
  }
  const std::string retire = "Msg(\"Retire a sonda do escapamento e pressione OK para continuar.\"";
  const std::string exaustor = "Msg(\"Insira a sonda no escapamento ";
  const std::string combustivel = "Msg(\"Mude o combustível do veículo para: ";
  EsperaEmOrdem(e.colapsada, {retire, combustivel + "Gasolina\"", exaustor + "1\"", combustivel + "Álcool\"",
                              exaustor + "1\"", retire, combustivel + "Gasolina\"", exaustor + "2\"",
                              combustivel + "Álcool\"", exaustor + "2\"", "ShowResultado(1)"});
  // No crankcase decontamination in this regulation.
  EXPECT_EQ(e.colapsada.find("Descontamina"), e.colapsada.find("Descontaminação de HC"));
  // Exactly the five fixed lines: no plug-in line and no diagnostic text.
  const std::vector<std::string> extra = LinhasExtraArvelo(InfoArvelo(e, salvo, "extra"));
  ASSERT_EQ(extra.size(), 5u) << InfoArvelo(e, salvo, "extra");
  for (size_t i = 0; i < extra.size(); ++i) {
    EXPECT_EQ(extra[i].rfind(std::vector<std::string>{"DirInstall: ", "Equip: ", "SO: ", "USER: ", "NAME_PC: "}[i], 0), 0u)
        << extra[i];
  }
  EXPECT_TRUE(InfoArvelo(e, salvo, "info").empty()) << InfoArvelo(e, salvo, "info");
}

TEST(Arvelo, CarWithoutLimitsGoesBackToTheSelectionAndATurboCarKeepsItsOwnLayout) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e =
      ExecutaSalvo("arvelo_carro_turbo_sem_limites.scn", Arvelo, TResultado::tErrNone, "Aprovado", pasta, salvo);
  EsperaEmOrdem(e.colapsada, {"\"placa\") -> 1", "Msg(\"Não há limites para este veículo", "tMsgErro",
                              "\"tipo_teste\") -> 1", "\"placa\") -> 1", "SolicitaForm(\"tipo_refrigeracao\""});
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "ano"), "2012");
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "layout"), "\\data\\Normas\\Arvelo\\Carro\\modelo_rel_no_dil\\");
  EXPECT_EQ(InfoArvelo(e, salvo, "info").rfind("Veículo com injeção de ar (turbo) de fábrica", 0), 0u)
      << InfoArvelo(e, salvo, "info");
}

TEST(Arvelo, CarFailingOnCorrectedCOIsSavedAsFailed) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e =
      ExecutaSalvo("arvelo_carro_reprovado_co.scn", Arvelo, TResultado::tErrNone, "Reprovado", pasta, salvo);
  EXPECT_NE(InfoArvelo(e, salvo, "info").find("Reprovado nos gases"), std::string::npos);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "layout"), "\\data\\Normas\\Arvelo\\Carro\\");
}

TEST(Arvelo, IdleOutOfRangeInThePreTestIsSavedWithTheSpeedFailureWorded) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e = ExecutaSalvo("bracela_carro_rpm_fora.scn", Arvelo, TResultado::tErrNone, "Reprovado", pasta, salvo);
  EXPECT_EQ(InfoArvelo(e, salvo, "info"), "Marcha lenta: Rotação fora da faixa\r\n");
}

TEST(Arvelo, TwoStrokeMotorcycleOnAnotherFuelEndsAtOnceWithNothingSaved) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("arvelo_moto_dois_tempos.scn", pasta, Arvelo);
  ASSERT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  EXPECT_NE(e.colapsada.find("Msg(\"Não há limites para este motor com este combustível.\", tMsgErro)"),
            std::string::npos)
      << e.colapsada;
  EXPECT_EQ(e.colapsada.find("tipo_refrigeracao"), std::string::npos);  // no pre-test
  NadaSalvo(e);
}

// An idle spread of at most 5 rpm, a cold engine warming up at idle and a black-smoke watch held
// at idle for 2 s; every speed that leaves its window or its spread counts at once. The idle is
// only held to its spread once it has been captured (by the idle stability check that follows):
// before that no steady sample is unstable, and the hold ends.
TEST(Arvelo, SteadyIdleIsNeverUnstableBeforeItsCaptureAndTheBlackSmokeHoldEnds) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const auto marchaLentaFirme = [](const std::string& instalacao) {
    Arvelo(instalacao);
    const ini::IniFile equipamento(paths::ResolveIn(instalacao, "\\data\\conf\\equipamento.ini"));
    ASSERT_TRUE(equipamento.WriteInteger("Equipamento_K7", "fLimiteLeiturasInstaveis", 0));
    const ini::IniFile limites(paths::ResolveIn(instalacao, "\\data\\Normas\\Arvelo\\Moto\\Limites_Geral.ini"));
    for (const auto& [secao, chave, valor] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"Rotacao", "MLVariacaoMax", "5"},
             {"PreTeste", "VerificaFumacaPreta", "1"},
             {"FumacaPreta", "Msg", "msgFumacaPreta"},
             {"FumacaPreta", "MsgConfirmacao", "msgConfirmaFumacaPreta"},
             {"FumacaPreta", "AguardaEmRotacao", "1"},
             {"FumacaPreta", "AguardaTempo", "2000"},
             {"Temperatura", "TipoRotacaoAguardaSCat", "1"}}) {
      ASSERT_TRUE(limites.WriteString(secao, chave, valor));
    }
  };
  const TExecucao e = ExecutaSalvo("arvelo_moto_marcha_lenta_firme.scn", marchaLentaFirme, TResultado::tErrNone,
                                   "Aprovado", pasta, salvo);
  // The warm-up and the black-smoke watch were shown, with no speed warning on any banner.
  EXPECT_NE(e.colapsada.find("MsgOficial(\"Aguarde o motor atingir a temperatura de teste."), std::string::npos);
  EXPECT_NE(e.colapsada.find("MsgOficial(\"Observe o escapamento: verificando fumaça preta."), std::string::npos);
  EXPECT_EQ(e.transcricao.find("rotação instável"), std::string::npos) << e.colapsada;
  EXPECT_EQ(InfoArvelo(e, salvo, "info").find("instável"), std::string::npos) << InfoArvelo(e, salvo, "info");
}

}  // namespace
}  // namespace fumetra::normframework::testing

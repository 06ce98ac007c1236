// The Dumeli plug-in end to end: official gas tests of cars and motorcycles through the real
// Dumeli.so on the fast installation, the air-injection check on the virtual clock (its holds are
// fixed at 55 and 60 s), and the result codes of the oldest generation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datapacket/packet_reader.h"
#include "dumeli/dumeli.h"
#include "cenario_support.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

void Dumeli(const std::string& instalacao) {
  Rapida(instalacao);
  UsaNorma(instalacao, "Dumeli");
}

void DumeliOpacimetro(const std::string& instalacao) {
  RapidaOpacimetro(instalacao);
  UsaNorma(instalacao, "Dumeli");
}

void DumeliVirtual(const std::string& instalacao) { UsaNorma(instalacao, "Dumeli"); }

// The lines of the full transcript that hold the piece, in order.
std::vector<std::string> Linhas(const std::string& transcricao, const std::string& trecho) {
  std::vector<std::string> linhas;
  size_t inicio = 0;
  while (inicio < transcricao.size()) {
    size_t fim = transcricao.find('\n', inicio);
    if (fim == std::string::npos) fim = transcricao.size();
    const std::string linha = transcricao.substr(inicio, fim - inicio);
    if (linha.find(trecho) != std::string::npos) linhas.push_back(linha);
    inicio = fim + 1;
  }
  return linhas;
}

// The counter of a MsgOficial line of the full transcript ("..., <cor>, <contador>) -> true").
long Contador(const std::string& linha) {
  const size_t fim = linha.rfind(") -> ");
  const size_t virgula = linha.rfind(", ", fim);
  return std::stol(linha.substr(virgula + 2, fim - virgula - 2));
}

TEST(Dumeli, CleanCarPassesWithoutAirInjection) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("dumeli_carro_aprovado.scn", pasta, Dumeli);
  EXPECT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  const std::string salvo = TesteSalvo(e);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), "Aprovado");
  EXPECT_EQ(e.colapsada.find("SolicitaBomba(true, fePurga)"), std::string::npos);
  EXPECT_EQ(e.colapsada.find("Injeção de ar"), std::string::npos);
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_EQ(l.Text(0, l.FieldIndex("ma_rpm")), "2500");
  EXPECT_EQ(l.Text(0, l.FieldIndex("ml_rpm")), "800");
  EXPECT_EQ(l.Text(0, l.FieldIndex("resultado")), "Aprovado");
  // Crankcase decontamination before the measurement at 2500 rpm, the idle measurement after the
  // engine came back to idle.
  const size_t carter = e.colapsada.find("Descontaminação do cárter");
  const size_t acelerada = e.colapsada.find("Medição em rotação acelerada");
  const size_t lenta = e.colapsada.find("Medição em marcha lenta");
  EXPECT_LT(carter, acelerada);
  EXPECT_LT(acelerada, lenta);
  EXPECT_NE(lenta, std::string::npos);
}

TEST(Dumeli, ResultTemplatesComeFromTheInstallationEvenWhenTheRegulationHasItsOwn) {
  fumetra::testing::TempDir pasta;
  // A regulation folder with templates of its own that no writer could use.
  const auto modelosProprios = [](const std::string& instalacao) {
    Dumeli(instalacao);
    const std::string dir = paths::ResolveIn(instalacao, "\\data\\Normas\\Dumeli\\modelos_rel");
    std::filesystem::create_directories(dir);
    for (const char* arquivo : {"geral.xml", "info.xml", "inspecao.xml", "leituras_k7.xml"}) {
      std::ofstream(dir + "/" + arquivo) << "not a data packet";
    }
  };
  const TExecucao e = NoPlugin("dumeli_carro_aprovado.scn", pasta, modelosProprios);
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  const std::string salvo = TesteSalvo(e);
  // No average over exhausts in this generation: no file for it.
  EXPECT_FALSE(std::filesystem::exists(ArquivoResultado(e.instalacao, salvo + "\\leituras_media.xml")));
}

TEST(Dumeli, MotorcycleFailingTwiceAtIdleIsSavedAsFailed) {
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("dumeli_moto_reprovado.scn", pasta, Dumeli);
  EXPECT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  const std::string salvo = TesteSalvo(e);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), "Reprovado");
  EXPECT_EQ(Ocorrencias(e.colapsada, "Medição em marcha lenta"), 2u);
  // A motorcycle has no accelerated measurement and no air injection.
  EXPECT_EQ(e.colapsada.find("Medição em rotação acelerada"), std::string::npos);
  EXPECT_EQ(e.colapsada.find("SolicitaBomba(true, fePurga)"), std::string::npos);
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_TRUE(l.Text(0, l.FieldIndex("ma_hc")).empty());
}

// Every code the host gives through a callback is handed back unchanged, 23 and 24 included,
// whatever the two numberings call them; nothing is saved.
TEST(Dumeli, HostCodesArePassedBackUnchanged) {
  for (int codigo : {1, 13, 17, 22, 23, 24}) {
    fumetra::testing::TempDir pasta;
    const TExecucao e =
        NoPluginCom("dumeli_carro_aprovado.scn", "fault SolicitaGetData 20 " + std::to_string(codigo), pasta, Dumeli);
    EXPECT_EQ(static_cast<int>(e.resultado), codigo);
    EXPECT_TRUE(PastasDeTestes(e.instalacao).empty()) << codigo;
    EXPECT_EQ(e.colapsada.find("SolicitaBomba(false, feNil)\nMostraPaineis(false, false)"), std::string::npos) << codigo;
  }
}

TEST(Dumeli, TheOpacimeterRunsTheDieselTestThatPasses) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e =
      ExecutaSalvo("dumeli_diesel_aprovado.scn", DumeliOpacimetro, TResultado::tErrNone, "Aprovado", pasta, salvo);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "layout"), "\\data\\Normas\\Dumeli\\Diesel\\");
  EXPECT_EQ(Campo(e.instalacao, salvo + "\\geral.xml", 1, "combust"), "Diesel");
  EXPECT_EQ(Campo(e.instalacao, salvo + "\\geral.xml", 1, "tipo_veic"), "");
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_FALSE(l.Text(0, l.FieldIndex("opac_1")).empty());
  // Without pre-test switches both stability checks run, the idle one and the cut-off one.
  EsperaEmOrdem(e.colapsada, {"Verificando a estabilidade da marcha lenta", "Verificando a estabilidade da rotação de corte",
                              "SolicitaForm(\"fumaca_preta\""});
}

TEST(Dumeli, ADieselAboveItsOpacityLimitFails) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e =
      ExecutaSalvo("dumeli_diesel_reprovado.scn", DumeliOpacimetro, TResultado::tErrNone, "Reprovado", pasta, salvo);
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_EQ(l.Text(0, l.FieldIndex("resultado")), "Reprovado");
}

// The air injections, on the virtual clock.
class InjecaoAr : public ::testing::Test {
 protected:
  TExecucao Executa(TNormativa& engine, const char* cenario) {
    return EmProcessoCom(engine, cenario, pasta, DumeliVirtual);
  }
  fumetra::testing::TempDir pasta;
};

TEST_F(InjecaoAr, AFailingCarGetsTwoInjectionsWithThePumpOnPurgeAndOneCountDown) {
  TDumeli engine;
  const TExecucao e = Executa(engine, "dumeli_carro_injecao_reprovado.scn");
  EXPECT_FALSE(e.falhou);
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  TesteSalvo(e);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), "Reprovado");
  // Measure, purge on, hold, pump back, measure; twice.
  const std::string medicao = "MsgOficial(\"Medição em rotação acelerada.\"";
  const std::string purga = "SolicitaBomba(true, fePurga) -> 0\n";
  const std::string injecao = "MsgOficial(\"Injeção de ar";
  const std::string volta = "SolicitaBomba(true, feNil) -> 0\n";
  size_t p = 0;
  for (const std::string& passo : {medicao, purga, injecao, volta, medicao, purga, injecao, volta, medicao}) {
    p = e.colapsada.find(passo, p);
    ASSERT_NE(p, std::string::npos) << "missing in order: " << passo << "\n" << e.colapsada;
    p += passo.size();
  }
  EXPECT_EQ(Ocorrencias(e.colapsada, purga), 2u);
  EXPECT_EQ(Ocorrencias(e.colapsada, medicao), 3u);

  // From the first injection on the counter runs down over 55 + 15 + 60 + 15 s without a jump.
  const std::vector<std::string> banners = Linhas(e.transcricao, "MsgOficial(\"");
  std::vector<long> contagem;
  bool desdeInjecao = false;
  for (const std::string& b : banners) {
    desdeInjecao = desdeInjecao || b.find("Injeção de ar") != std::string::npos;
    if (!desdeInjecao || b.find("marcha lenta") != std::string::npos) continue;
    if (b.find(", 0, ") == std::string::npos) continue;  // the counted banners only
    contagem.push_back(Contador(b));
  }
  ASSERT_GT(contagem.size(), 10u);
  EXPECT_LE(contagem.front(), 145000);
  EXPECT_GE(contagem.front(), 144000);
  EXPECT_LE(contagem.back(), 1000);
  for (size_t i = 1; i < contagem.size(); ++i) {
    EXPECT_LE(contagem[i], contagem[i - 1]) << i;
    EXPECT_LE(contagem[i - 1] - contagem[i], 1000) << i;
  }
}

TEST_F(InjecaoAr, AStopDuringAnInjectionPutsThePumpBackAndSavesNothing) {
  TDumeli engine;
  const TExecucao e = Executa(engine, "dumeli_carro_injecao_parada.scn");
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  EsperaEmOrdem(e.colapsada, {"SolicitaBomba(true, fePurga) -> 0\n", "SolicitaBomba(true, feNil) -> 0\n",
                              "MostraPaineis(false, false)"});
  EXPECT_EQ(Ocorrencias(e.colapsada, "SolicitaBomba(true, fePurga)"), 1u);
  NadaSalvo(e);
}

TEST_F(InjecaoAr, APassingReMeasurementDecidesTheTest) {
  TDumeli engine;
  const TExecucao e = Executa(engine, "dumeli_carro_injecao_corrige.scn");
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  const std::string salvo = TesteSalvo(e);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), "Aprovado");
  // One injection was enough: the re-measurement passed.
  EXPECT_EQ(Ocorrencias(e.colapsada, "SolicitaBomba(true, fePurga)"), 1u);
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_EQ(l.Text(0, l.FieldIndex("resultado")), "Aprovado");
}

}  // namespace
}  // namespace fumetra::normframework::testing

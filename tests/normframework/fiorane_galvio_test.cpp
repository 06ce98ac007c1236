// The Fiorane and Galvio plug-ins (oldest framework generation): their car and motorcycle
// procedures through the real plug-ins on the fast installation, and Galvio's second idle
// measurement (after a fixed 180 s decontamination) on the virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "cenario_support.h"
#include "fiorane/fiorane.h"
#include "galvio/galvio.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

// norma is captured by value because the returned function is called after Rapido has ended, when
// the argument may be gone.
TPreparo Rapido(const std::string& norma) {
  return [norma](const std::string& instalacao) {
    Rapida(instalacao);
    UsaNorma(instalacao, norma);
  };
}

// Beginnings of transcript entries, looked up as plain text. This one stops before the closing
// quote, so it matches whatever the banner adds after these words; the two below include the quote
// and thus need the whole text to agree.
const std::string kCarter = "MsgOficial(\"Descontaminação do cárter";
const std::string kAcelerada = "MsgOficial(\"Medição em rotação acelerada.\"";
const std::string kLenta = "MsgOficial(\"Medição em marcha lenta.\"";

// The car's crankcase decontamination lasts a fixed 30 s: on the virtual clock.
TEST(Fiorane, CleanCarTakesTheProbeOutThenDecontaminatesAndMeasuresBothSpeeds) {
  fumetra::testing::TempDir pasta;
  TFiorane engine;
  const TExecucao e = EmProcessoCom(engine, "antiga_carro_aprovado.scn", pasta,
                                    [](const std::string& i) { UsaNorma(i, "Fiorane"); });
  EXPECT_FALSE(e.falhou);
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  const std::string salvo = TesteSalvo(e);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), "Aprovado");
  const std::string retire = "Msg(\"Retire a sonda do escapamento e pressione OK para continuar.\"";
  // The order is the point here: the probe has to be out before the crankcase is decontaminated
  // and back in before the accelerated measurement, which in turn precedes idle.
  EsperaEmOrdem(e.colapsada,
                {retire, kCarter, "Msg(\"Insira a sonda no escapamento.\"", kAcelerada, kLenta, "ShowResultado(1)"});
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_EQ(l.Text(0, l.FieldIndex("ma_rpm")), "2500");
}

TEST(Fiorane, MotorcycleHoldsTheAcceleratedSpeedForResiduesBeforeIdle) {
  fumetra::testing::TempDir pasta;
  TFiorane engine;
  const TExecucao e = EmProcessoCom(engine, "antiga_moto_reprovado.scn", pasta,
                                    [](const std::string& i) { UsaNorma(i, "Fiorane"); });
  EXPECT_EQ(e.resultado, TResultado::tErrNone) << e.colapsada;
  TesteSalvo(e);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), "Reprovado");
  // The transcript writes a carriage return as a backslash and an r, hence the doubled backslash
  // in the expected text.
  EsperaEmOrdem(e.colapsada, {"Msg(\"Insira a sonda no escapamento.\"",
                              "MsgOficial(\"Descontaminação de resíduos: mantenha a rotação acelerada.\\rMantenha a rotação "
                              "dentro da faixa indicada.\", 0, *)",
                              kLenta, "ShowResultado(1)"});
  // The accelerated speed is only held to clear residues; a motorcycle must get no measurement at
  // that speed.
  EXPECT_EQ(e.colapsada.find(kAcelerada), std::string::npos);
}

TEST(Galvio, CleanCarIsMeasuredAtIdleOnlyAfterOneDecontamination) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  const TExecucao e =
      ExecutaSalvo("dumeli_carro_aprovado.scn", Rapido("Galvio"), TResultado::tErrNone, "Aprovado", pasta, salvo);
  EXPECT_EQ(e.colapsada.find(kAcelerada), std::string::npos);
  // A passing idle ends the procedure, so the second measurement that a failing car gets must not
  // appear.
  EXPECT_EQ(Ocorrencias(e.colapsada, kLenta), 1u);
  EsperaEmOrdem(e.colapsada, {kCarter, kLenta, "ShowResultado(1)"});
}

// Codes of the host are handed back unchanged by this generation too, 23 included.
TEST(Galvio, HostCodesArePassedBackUnchanged) {
  // Each code gets a new directory, so NadaSalvo cannot be misled by files of the pass before. The
  // fault strikes the twentieth sample read, with the procedure under way, and such a run must
  // save nothing.
  for (int codigo : {17, 23}) {
    fumetra::testing::TempDir pasta;
    const TExecucao e = NoPluginCom("dumeli_carro_aprovado.scn", "fault SolicitaGetData 20 " + std::to_string(codigo),
                                    pasta, Rapido("Galvio"));
    EXPECT_EQ(static_cast<int>(e.resultado), codigo);
    NadaSalvo(e);
  }
}

TEST(Galvio, AFailedIdleGetsALongDecontaminationAndASecondMeasurement) {
  fumetra::testing::TempDir pasta;
  TGalvio engine;
  const TExecucao e = EmProcessoCom(engine, "galvio_carro_segunda_chance.scn", pasta,
                                    [](const std::string& i) { UsaNorma(i, "Galvio"); });
  EXPECT_FALSE(e.falhou);
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  // Each decontamination must be followed by its own idle measurement, and the result is shown
  // only after the second.
  EsperaEmOrdem(e.colapsada, {kCarter, kLenta, kCarter, kLenta, "ShowResultado(1)"});
  const std::string salvo = TesteSalvo(e);
  // The reading records the second measurement; the test keeps the first failure.
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), "Reprovado");
  const datapacket::DataPacket l = Leituras(e, salvo);
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_EQ(l.Text(0, l.FieldIndex("resultado")), "Aprovado");
  // The second decontamination lasts 180 s: its first counted banner starts near 180000.
  const size_t segunda = e.transcricao.find(kCarter, e.transcricao.find(kLenta));
  // Searching from the first idle measurement onward skips the first decontamination. The check is
  // fatal because substr throws when given npos.
  ASSERT_NE(segunda, std::string::npos);
  const size_t fim = e.transcricao.find(") -> ", segunda);
  const std::string linha = e.transcricao.substr(segunda, fim - segunda);
  // The counter is the last argument, so it follows the last comma of the entry: one ending in ",
  // 0, 179750" gives 179750. The full transcript is used for this.
  const long contador = std::stol(linha.substr(linha.rfind(", ") + 2));
  EXPECT_GT(contador, 170000);
  EXPECT_LE(contador, 180000);
}

}  // namespace
}  // namespace fumetra::normframework::testing

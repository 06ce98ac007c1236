// The Esparo plug-in: the Dumeli gas procedures, except that the air-injection check keeps the
// failed verdict of the first measurement.
#include <gtest/gtest.h>

#include <string>

#include "datapacket/packet_reader.h"
#include "dumeli/dumeli.h"
#include "esparo/esparo.h"
#include "cenario_support.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

// Both engines write their own regulation name into the transcript, so a comparison needs it
// masked. The search resumes at the star just written and ends when no occurrence is left; norma
// must not be empty, since an empty text is found at every position and the loop would never end.
std::string SemNorma(std::string texto, const std::string& norma) {
  for (size_t p = texto.find(norma); p != std::string::npos; p = texto.find(norma, p)) texto.replace(p, norma.size(), "*");
  return texto;
}

void Esparo(const std::string& instalacao) {
  Rapida(instalacao);
  UsaNorma(instalacao, "Esparo");
}

TEST(Esparo, CleanCarPassesThroughThePlugin) {
  fumetra::testing::TempDir pasta;
  std::string salvo;
  ExecutaSalvo("dumeli_carro_aprovado.scn", Esparo, TResultado::tErrNone, "Aprovado", pasta, salvo);
}

// Each run gets its own directory, so neither finds what the other saved. One scenario feeds both
// engines, and after masking the name any further difference in the calls to the host fails the
// test.
TEST(Esparo, AFailingCarGoesThroughTheSameInjectionsAsInDumeli) {
  fumetra::testing::TempDir a, b;
  TDumeli dumeli;
  TEsparo esparo;
  const TExecucao d = EmProcessoCom(dumeli, "dumeli_carro_injecao_reprovado.scn", a,
                                    [](const std::string& i) { UsaNorma(i, "Dumeli"); });
  const TExecucao e = EmProcessoCom(esparo, "dumeli_carro_injecao_reprovado.scn", b,
                                    [](const std::string& i) { UsaNorma(i, "Esparo"); });
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  EXPECT_EQ(SemNorma(e.colapsada, "Esparo"), SemNorma(d.colapsada, "Dumeli"));
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), "Reprovado");
}

// The index entry and the reading are checked apart because their verdicts differ here: the test
// stays failed while its reading passes.
TEST(Esparo, APassingReMeasurementLeavesTheTestFailed) {
  fumetra::testing::TempDir pasta;
  TEsparo engine;
  const TExecucao e = EmProcessoCom(engine, "dumeli_carro_injecao_corrige.scn", pasta,
                                    [](const std::string& i) { UsaNorma(i, "Esparo"); });
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  const std::string salvo = TesteSalvo(e);
  EXPECT_EQ(Campo(e.instalacao, "indice.xml", 1, "resultado"), "Reprovado");
  // The reading shows the last measurement, which passed.
  const datapacket::DataPacket l = Leituras(e, salvo);
  // Fatal on purpose: the next line reads row 0, which must exist.
  ASSERT_EQ(l.RowCount(), 1u);
  EXPECT_EQ(l.Text(0, l.FieldIndex("resultado")), "Aprovado");
}

}  // namespace
}  // namespace fumetra::normframework::testing

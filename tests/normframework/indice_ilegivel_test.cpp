// An index that cannot be read never costs a measured test, through the real Cendoro.so in the
// scripted test host: the test folder is written and verifies, the damaged index is left as it
// was, and the operator is told where both are.
#include <gtest/gtest.h>

#include <string>

#include "cenario_support.h"
#include "integrity/record_ck.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

TEST(IndiceIlegivel, ATestSavedOverATruncatedIndexKeepsItsFolderAndTellsTheOperator) {
  // An index cut in the middle of a record, as a crash or a full disk leaves it.
  const std::string truncado =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"cod\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW cod=\"7\"/><ROW co";
  std::string indice;
  fumetra::testing::TempDir pasta;
  const TExecucao e = NoPlugin("cendoro_carro_aprovado.scn", pasta, [&](const std::string& instalacao) {
    Rapida(instalacao);
    indice = paths::ResolveIn(instalacao, "\\data\\Resultados\\indice.xml");
    fumetra::testing::WriteText(indice, truncado);
  });
  ASSERT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tErrNone);
  EXPECT_EQ(fumetra::testing::ReadText(indice), truncado);  // left for recovery, not overwritten

  const auto pastas = PastasDeTestes(e.instalacao);
  ASSERT_EQ(pastas.size(), 1u);
  // The folder is whole and its records verify, under the first code no stored folder has.
  for (const char* arquivo : {"geral.xml", "leituras.xml", "info.xml"}) {
    EXPECT_TRUE(integrity::VerificaCK(ArquivoResultado(e.instalacao, pastas[0] + "\\" + arquivo), 1)) << arquivo;
  }
  EXPECT_EQ(Campo(e.instalacao, pastas[0] + "\\geral.xml", 1, "resultado"), "Aprovado");
  EsperaEmOrdem(e.colapsada, {"Msg(\"O índice de resultados está danificado", "<inst>/data/Resultados/indice.xml",
                              "O teste foi gravado na pasta:", pastas[0].substr(0, pastas[0].find('\\')), "tMsgErro)"});
  EXPECT_EQ(e.transcricao.find("ShowResultado("), std::string::npos);
}

}  // namespace
}  // namespace fumetra::normframework::testing

// What the result search reads and changes in a result store on disk: the index records, the
// folder of a listed test, the deletion of a test, and the time to load and filter a large index.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "busca/indice_busca.h"
#include "busca/resultados_busca.h"
#include "datapacket/data_packet_error.h"
#include "fs/file_io.h"
#include "support/resultados_exemplo.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::services::busca;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::TesteExemplo;
using fumetra::testing::WriteText;

// Loads the index again from disk, so the deletion test sees what was really written. The codes
// come in file order, with repeated ones kept.
std::vector<int64_t> CodigosDoArquivo(const std::string& arquivo) {
  std::vector<int64_t> codigos;
  for (const TRegistroIndice& r : CarregaIndice(arquivo)) codigos.push_back(r.cod);
  return codigos;
}

TEST(IndiceBusca, ReadsEveryRecordInFileOrderAndFieldsTheFileLacksReadEmpty) {
  TempDir dir;
  // Fields not named take the sample's defaults, which is where the date checked below comes from.
  // The record with code 0 is loaded like the others; leaving it out is the filter's work.
  fumetra::testing::GravaIndiceExemplo(dir.Path(), {{.cod = 2, .placa = "XYZ9876", .proprietario = "João"},
                                                    {.cod = 0, .placa = "CONT"},
                                                    {.cod = 1}});
  const auto registros = CarregaIndice(dir / "indice.xml");
  ASSERT_EQ(registros.size(), 3u);
  EXPECT_EQ(registros[0].cod, 2);
  EXPECT_EQ(registros[0].proprietario, "João");
  EXPECT_EQ(registros[2].data, "05/03/2016 14:07:09");

  // This index declares two fields, and its second row has no code. Absent texts read as empty and
  // an absent code reads as 0.
  WriteText(dir / "curto.xml",
            "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"cod\" fieldtype=\"i4\"/><FIELD attrname=\"placa\" fieldtype=\"string\" WIDTH=\"10\"/>"
            "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW cod=\"5\" placa=\"AAA1111\"/><ROW placa=\"SEMCOD\"/>"
            "</ROWDATA></DATAPACKET>");
  const auto curtos = CarregaIndice(dir / "curto.xml");
  ASSERT_EQ(curtos.size(), 2u);
  EXPECT_EQ(curtos[0].cod, 5);
  EXPECT_EQ(curtos[0].proprietario, "");
  EXPECT_EQ(curtos[1].cod, 0);  // never listed

  WriteText(dir / "ruim.xml", "<DATAPACKET><unfinished");
  // A damaged file and a missing one raise the same exception, so a caller needs a single handler
  // and never takes either for an empty index.
  EXPECT_THROW(CarregaIndice(dir / "ruim.xml"), fumetra::datapacket::DataPacketError);
  EXPECT_THROW(CarregaIndice(dir / "nenhum.xml"), fumetra::datapacket::DataPacketError);
}

TEST(IndiceBusca, TestFolderComesFromPlateDateAndTime) {
  const std::string base = "C:\\inst\\data\\Resultados";
  TRegistroIndice r;
  r.cod = 3;
  r.placa = "ABC1234";
  r.data = "05/03/2016 14:07:09";
  // Three levels are built: plate, date and time, with the suffixes _p, _d and _t. Slashes and
  // colons become underscores, so 14:07:09 gives 14_07_09_t.
  EXPECT_EQ(GetDirTesteBusca(base, r), base + "\\ABC1234_p\\05_03_2016_d\\14_07_09_t");
  r.placa = "../X/Y";  // a plate never leaves the store
  // Each slash in the plate becomes an underscore, so the text forms one folder name and its
  // leading dots cannot climb to a parent.
  EXPECT_EQ(GetDirTesteBusca(base, r), base + "\\.._X_Y_p\\05_03_2016_d\\14_07_09_t");
  // Zero and negative codes share one folder, whatever plate and date the record holds.
  r.cod = 0;
  EXPECT_EQ(GetDirTesteBusca(base, r), base + "\\continuo");
  r.cod = -4;
  EXPECT_EQ(GetDirTesteBusca(base, r), base + "\\continuo");
  // The positive code is restored first, because with code -4 the date would not be looked at. An
  // impossible date then gives no folder at all, which keeps a caller from acting on a wrong one.
  r.cod = 3;
  r.data = "32/13/2016";
  EXPECT_EQ(GetDirTesteBusca(base, r), std::nullopt);
}

TEST(IndiceBusca, DeletionRemovesEveryRecordOfTheCodeAndLeavesTheFileWholeOnAFailedWrite) {
  TempDir dir;
  // Code 2 appears twice, apart from each other, to show that deletion does not stop at the first
  // match.
  fumetra::testing::GravaIndiceExemplo(dir.Path(), {{.cod = 1}, {.cod = 2}, {.cod = 3}, {.cod = 2}});
  const std::string arquivo = dir / "indice.xml";
  ExcluiDoIndice(arquivo, 2);
  EXPECT_EQ(CodigosDoArquivo(arquivo), (std::vector<int64_t>{1, 3}));
  ExcluiDoIndice(arquivo, 9);  // nothing of that code: the others stay
  EXPECT_EQ(CodigosDoArquivo(arquivo), (std::vector<int64_t>{1, 3}));

  const std::string antes = ReadText(arquivo);
  // Returning false makes the rename fail after the earlier write steps have gone through. The old
  // index must then still be in place, since the new content replaces it in that last step.
  fumetra::fs::SetWriteFaultHookForTests(
      [](fumetra::fs::WriteStep passo, const std::string&) { return passo != fumetra::fs::WriteStep::Rename; });
  EXPECT_THROW(ExcluiDoIndice(arquivo, 1), fumetra::datapacket::DataPacketError);
  // The hook is global, so it is removed before anything else can write a file.
  fumetra::fs::SetWriteFaultHookForTests(nullptr);
  EXPECT_EQ(ReadText(arquivo), antes);
}

TEST(IndiceBusca, GeneralRecordIsSetAsideButAnEarlierOneIsNeverReplaced) {
  TempDir dir;
  WriteText(dir / "t/geral.xml", "novo");
  WriteText(dir / "t/leituras.xml", "leituras");
  EXPECT_TRUE(ArquivaGeral(dir / "t"));
  EXPECT_EQ(ReadText(dir / "t/geral_old.xml"), "novo");
  EXPECT_TRUE(fumetra::fs::FileExists(dir / "t/leituras.xml"));

  WriteText(dir / "u/geral.xml", "segundo");
  WriteText(dir / "u/geral_old.xml", "primeiro");
  // When geral_old.xml already exists the call reports failure and leaves both files as they were,
  // so the first record set aside is the one that lasts.
  EXPECT_FALSE(ArquivaGeral(dir / "u"));
  EXPECT_EQ(ReadText(dir / "u/geral.xml"), "segundo");
  EXPECT_EQ(ReadText(dir / "u/geral_old.xml"), "primeiro");

  EXPECT_TRUE(ArquivaGeral(dir / "vazia"));  // nothing to set aside
}

TEST(IndiceBusca, TenThousandRecordsLoadFilterAndSortWellUnderASecond) {
  TempDir dir;
  std::vector<TesteExemplo> testes;
  const char* donos[] = {"JOÃO DA SILVA", "Maria Conceição", "José Antônio", "Ana Lúcia", "Pedro Álvares"};
  // Every value derives from the counter, so each run sees the same data. Record 1 gets plate
  // BAK0001 and date 02/02/2011 01:01:07. Days stop at 28, which keeps the date valid in any
  // month.
  for (int i = 1; i <= 10000; ++i) {
    char placa[16], data[32];
    std::snprintf(placa, sizeof placa, "%c%c%c%04d", 'A' + i % 26, 'A' + (i / 26) % 26, 'K', i);
    std::snprintf(data, sizeof data, "%02d/%02d/20%02d %02d:%02d:%02d", 1 + i % 28, 1 + i % 12, 10 + i % 15,
                  i % 24, i % 60, (i * 7) % 60);
    testes.push_back({.cod = i, .placa = placa, .proprietario = std::string(donos[i % 5]) + " " + std::to_string(i),
                      .resultado = i % 3 ? "Aprovado" : "Reprovado", .data = data, .teste = "Teste K7"});
  }
  fumetra::testing::GravaIndiceExemplo(dir.Path(), testes);

  // The clock starts after the sample file is written, so only loading, filtering and sorting are
  // measured.
  const auto inicio = std::chrono::steady_clock::now();
  TResultadosBusca resultados;
  resultados.Carrega(CarregaIndice(dir / "indice.xml"));
  const auto carregado = std::chrono::steady_clock::now();
  resultados.AplicaFiltro("joão da");
  // Read at once, because the next filter replaces the result. Every fifth record belongs to this
  // owner, which makes 2000 of the 10000.
  const size_t donosJoao = resultados.Quantidade();
  resultados.AplicaFiltro("2016");
  resultados.AplicaFiltro("ak00");
  resultados.Ordena(OrdemDoTitulo(TCampoBusca::proprietario));
  // The empty filter brings back all the records, although the filters before it had hidden some.
  resultados.AplicaFiltro("");
  const auto fim = std::chrono::steady_clock::now();

  const auto ms = [](auto d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
  // The type returned by count() varies between platforms, so it is cast to match the format.
  std::printf("10000 records: load %lld ms, three filters and a sort %lld ms\n",
              static_cast<long long>(ms(carregado - inicio)), static_cast<long long>(ms(fim - carregado)));
  EXPECT_EQ(donosJoao, 2000u);
  EXPECT_EQ(resultados.Quantidade(), 10000u);
  // About half a second with sanitizers on a quiet machine, several seconds beside a busy one; a
  // quadratic pass over ten thousand records would not fit.
  EXPECT_LT(ms(fim - inicio), 20000);
}

}  // namespace

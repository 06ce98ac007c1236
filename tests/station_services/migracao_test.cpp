// The import of the previous generation's results: a small hand-written old store (two instruments,
// accented texts, several readings and answers per test, a test without readings, an optional file
// missing), its failures, and a generated large store for speed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "fs/file_io.h"
#include "busca/abertura_teste.h"
#include "busca/indice_busca.h"
#include "integrity/record_ck.h"
#include "report/detalhes_teste.h"
#include "migracao/fontes_migracao.h"
#include "migracao/importa_resultados.h"
#include "support/temp_tree.h"

namespace fumetra::services::migracao {
namespace {

namespace stdfs = std::filesystem;
using datapacket::DataPacket;
using testing::TempDir;

const std::string kFixture = std::string(FUMETRA_SOURCE_DIR) + "/tests/station_services/fixtures/geracao_anterior";
const numbers::DateTimeParts kAgoraPartes{2026, 12, 12, 18, 10, 0, 0};

class MigracaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_ = tmp_ / "Fumetra Central";
    testing::CopyTree(std::string(FUMETRA_SOURCE_DIR) + "/installation/data/conf/modelos_rel",
                      inst_ + "/data/conf/modelos_rel");
    stdfs::create_directories(inst_ + "/data/Resultados");
  }

  void ComFontes() {
    testing::CopyTree(kFixture + "/k7", inst_ + "/k7/data/resultados");
    testing::CopyTree(kFixture + "/opa", inst_ + "/opa/data/resultados");
  }

  TAmbienteMigracao Ambiente() {
    TAmbienteMigracao amb;
    amb.dirInstalacao = inst_;
    amb.dirResultados = inst_ + "\\data\\Resultados";
    amb.dirBaseProduto = tmp_.Path();
    amb.Texto = [](std::string_view chave) {
      return chave == "resTesteK7" ? std::string("Teste de gases") : std::string("Teste de opacidade");
    };
    amb.Agora = [] { return numbers::EncodeDateTime(kAgoraPartes); };
    amb.Progresso = [this](int p) { progresso_.push_back(p); };
    return amb;
  }

  std::string Resultados(const std::string& tail = "") const { return inst_ + "/data/Resultados" + tail; }
  DataPacket Indice() const { return datapacket::LoadDataPacket(Resultados("/indice.xml")); }
  DataPacket Arquivo(const std::string& pasta, const std::string& nome) const {
    return datapacket::LoadDataPacket(Resultados("/" + pasta + "/" + nome));
  }

  // code -> row of the index
  static std::map<int64_t, size_t> PorCodigo(const DataPacket& p) {
    std::map<int64_t, size_t> m;
    for (size_t r = 0; r < p.RowCount(); ++r) m[*p.Integer(r, p.FieldIndex("cod"))] = r;
    return m;
  }

  static std::string Campo(const DataPacket& p, size_t row, const char* nome) {
    return p.DisplayText(row, p.FieldIndex(nome));
  }

  TempDir tmp_;
  std::string inst_;
  std::vector<int> progresso_;
};

TEST_F(MigracaoTest, ImportsBothInstrumentsWithFollowingCodesAndRenamesTheSources) {
  ComFontes();
  const TResultadoMigracao r = MigraResultados(Ambiente());

  ASSERT_TRUE(r.executada);
  EXPECT_EQ(r.testesImportados, 5u);
  // Gas-analyser codes stay; opacimeter codes follow the last old gas code (4).
  const DataPacket indice = Indice();
  const auto cods = PorCodigo(indice);
  ASSERT_EQ(cods.size(), 5u);
  EXPECT_EQ((std::vector<int64_t>{1, 2, 4, 5, 6}), (std::vector<int64_t>{cods.begin()->first, std::next(cods.begin())->first,
                                                                        std::next(cods.begin(), 2)->first,
                                                                        std::next(cods.begin(), 3)->first,
                                                                        std::next(cods.begin(), 4)->first}));

  const size_t joao = cods.at(1);
  EXPECT_EQ(Campo(indice, joao, "proprietario"), "João Conceição");
  EXPECT_EQ(Campo(indice, joao, "combust"), "Álcool / Gasolina");
  EXPECT_EQ(Campo(indice, joao, "teste"), "Teste de gases");
  EXPECT_EQ(Campo(indice, cods.at(5), "teste"), "Teste de opacidade");
  EXPECT_EQ(Campo(indice, cods.at(4), "data"), "07/03/2016 09:05:30");  // written again in full

  // Folders from plate, date and time; a plate with '/' stays inside the store.
  const std::string pasta1 = "ABC1234_p/05_03_2016_d/14_07_09_t";
  for (const char* arquivo : {"geral.xml", "info.xml", "inspecao.xml", "leituras.xml"}) {
    EXPECT_TRUE(stdfs::exists(Resultados("/" + pasta1 + "/" + arquivo))) << arquivo;
  }
  EXPECT_TRUE(stdfs::exists(Resultados("/XYZ9876_p/07_03_2016_d/09_05_30_t/leituras.xml")));
  EXPECT_TRUE(stdfs::exists(Resultados("/DSL_002_p/11_04_2016_d/12_00_00_t/leituras.xml")));
  // No readings: no folder and no index record.
  EXPECT_FALSE(stdfs::exists(Resultados("/SEM0000_p")));

  // Every reading and answer of a test, not only the first.
  const DataPacket leituras = Arquivo(pasta1, "leituras.xml");
  ASSERT_EQ(leituras.RowCount(), 2u);
  EXPECT_EQ(Campo(leituras, 0, "combust"), "Álcool");
  EXPECT_EQ(Campo(leituras, 1, "ml_co"), "0,12");
  const DataPacket inspecao = Arquivo(pasta1, "inspecao.xml");
  ASSERT_EQ(inspecao.RowCount(), 2u);
  EXPECT_EQ(Campo(inspecao, 1, "desc"), "Nível de óleo correto");
  const DataPacket info = Arquivo(pasta1, "info.xml");
  ASSERT_EQ(info.RowCount(), 1u);
  EXPECT_EQ(Campo(info, 0, "alimentacao"), "Injeção eletrônica");
  EXPECT_EQ(Campo(info, 0, "info"), "Rotação desabilitada\r\n");
  // The opacimeter source had no info.xml: the folder keeps the empty template.
  EXPECT_EQ(Arquivo("DSL0001_p/10_04_2016_d/11_11_11_t", "info.xml").RowCount(), 0u);
  const DataPacket opa = Arquivo("DSL0001_p/10_04_2016_d/11_11_11_t", "leituras.xml");
  ASSERT_EQ(opa.RowCount(), 1u);
  EXPECT_EQ(*opa.Integer(0, opa.FieldIndex("cod")), 5);
  EXPECT_EQ(Campo(opa, 0, "opac_3"), "1,25");

  // Fresh integrity codes that verify, so the search opens imported tests.
  const std::string indicePath = Resultados("/indice.xml");
  for (const auto& [cod, row] : cods) EXPECT_TRUE(integrity::VerificaCK(indicePath, cod)) << cod;
  EXPECT_TRUE(integrity::VerificaCK(Resultados("/" + pasta1 + "/geral.xml"), 1));
  EXPECT_TRUE(integrity::VerificaCK(Resultados("/" + pasta1 + "/info.xml"), 1));
  EXPECT_TRUE(integrity::VerificaCK(Resultados("/" + pasta1 + "/leituras.xml"), 1));
  EXPECT_TRUE(integrity::VerificaCK(Resultados("/DSL_002_p/11_04_2016_d/12_00_00_t/leituras.xml"), 6));
  EXPECT_EQ(Campo(indice, joao, "CK"), Campo(Arquivo(pasta1, "geral.xml"), 0, "CK"));

  // Both sources renamed beside where they were; the progress ends at 100.
  EXPECT_FALSE(stdfs::exists(inst_ + "/k7/data/resultados"));
  EXPECT_FALSE(stdfs::exists(inst_ + "/opa/data/resultados"));
  EXPECT_TRUE(stdfs::exists(inst_ + "/k7/data/12-12-2026 18-10-00_res/Geral.xml"));
  EXPECT_TRUE(stdfs::exists(inst_ + "/opa/data/12-12-2026 18-10-00_res/Geral.xml"));
  ASSERT_FALSE(progresso_.empty());
  EXPECT_EQ(progresso_.back(), 100);

  // A second start finds records in the index and does nothing.
  ComFontes();
  const TResultadoMigracao segunda = MigraResultados(Ambiente());
  EXPECT_FALSE(segunda.executada);
  EXPECT_EQ(Indice().RowCount(), 5u);
  EXPECT_TRUE(stdfs::exists(inst_ + "/k7/data/resultados"));
}

// The result search lists every imported test and opens it: its folder is found from the index
// record, and its general, reading and information records pass their checks.
class VerificadorArquivos : public busca::TVerificadorTeste {
 public:
  bool VerificaCK(const std::string& arquivo, int64_t cod) override { return integrity::VerificaCK(arquivo, cod); }
  domain::TDetalhesTeste CarregaDetalhes(const std::string& pastaTeste, int64_t cod) override {
    return relatorio::CarregaDatalhes(pastaTeste, cod);
  }
};

TEST_F(MigracaoTest, TheResultSearchOpensEveryImportedTest) {
  ComFontes();
  MigraResultados(Ambiente());
  const std::string dir = inst_ + "\\data\\Resultados";
  const std::vector<busca::TRegistroIndice> registros = busca::CarregaIndice(busca::ArquivoIndice(dir));
  ASSERT_EQ(registros.size(), 5u);
  VerificadorArquivos verificador;
  for (const busca::TRegistroIndice& registro : registros) {
    const std::optional<std::string> pasta = busca::GetDirTesteBusca(dir, registro);
    ASSERT_TRUE(pasta) << registro.cod;
    const busca::TVerificacaoTeste verificacao = busca::VerificaTeste(verificador, *pasta, registro.cod);
    EXPECT_TRUE(verificacao.valido) << registro.cod;
    EXPECT_TRUE(verificacao.detalhes.CRCValido) << registro.cod;
  }
}

// A failure anywhere commits nothing: no index, no test folders, both sources keep their names, and
// the next start imports everything.
TEST_F(MigracaoTest, FailureLeavesNothingAndTheNextStartImportsAgain) {
  struct Caso {
    const char* nome;
    std::function<void(const std::string& inst)> estraga;
    const char* causa;
  };
  const std::vector<Caso> casos = {
      {"missing readings of the second source",
       [](const std::string& inst) { stdfs::remove(inst + "/opa/data/resultados/leituras.xml"); },
       "Arquivo não encontrado"},
      {"missing answers file",
       [](const std::string& inst) { stdfs::remove(inst + "/opa/data/resultados/inspecao.xml"); },
       "inspecao.xml"},
      {"old field the template lacks",
       [](const std::string& inst) {
         const std::string geral = inst + "/opa/data/resultados/Geral.xml";
         DataPacket p = datapacket::LoadDataPacket(geral);
         p.AddField("campo_antigo", "string", 10);
         datapacket::SaveDataPacket(p, geral);
       },
       "Campo não encontrado: campo_antigo"},
      {"unreadable date",
       [](const std::string& inst) {
         const std::string geral = inst + "/opa/data/resultados/Geral.xml";
         DataPacket p = datapacket::LoadDataPacket(geral);
         p.SetText(1, p.FieldIndex("data"), "31/02/2016 12:00:00");
         datapacket::SaveDataPacket(p, geral);
       },
       "Data inválida no teste 2"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    stdfs::remove_all(inst_ + "/k7");
    stdfs::remove_all(inst_ + "/opa");
    stdfs::remove_all(Resultados());
    stdfs::create_directories(Resultados());
    ComFontes();
    caso.estraga(inst_);

    try {
      MigraResultados(Ambiente());
      ADD_FAILURE() << "no error";
    } catch (const ErroMigracao& erro) {
      EXPECT_NE(std::string(erro.what()).find(caso.causa), std::string::npos) << erro.what();
    }
    EXPECT_FALSE(stdfs::exists(Resultados("/indice.xml")));
    EXPECT_TRUE(stdfs::is_empty(Resultados())) << "folders of the first source left behind";
    EXPECT_TRUE(stdfs::exists(inst_ + "/k7/data/resultados/Geral.xml"));
    EXPECT_TRUE(stdfs::exists(inst_ + "/opa/data/resultados/Geral.xml"));
  }

  // Repaired, the next start imports both sources.
  stdfs::remove_all(inst_ + "/opa");
  testing::CopyTree(kFixture + "/opa", inst_ + "/opa/data/resultados");
  EXPECT_EQ(MigraResultados(Ambiente()).testesImportados, 5u);
}

// A failed write, of a test file or of the index that commits them, commits nothing either.
TEST_F(MigracaoTest, AFailedWriteCommitsNothing) {
  struct Caso {
    const char* nome;
    const char* trecho;  // the write that fails: the first whose path holds this
  };
  for (const Caso& caso : {Caso{"a file of the second source's last test", "DSL_002_p"},
                           Caso{"the index that commits the import", "indice.xml"}}) {
    SCOPED_TRACE(caso.nome);
    for (fs::WriteStep passo : {fs::WriteStep::WriteData, fs::WriteStep::Rename}) {
      stdfs::remove_all(inst_ + "/k7");
      stdfs::remove_all(inst_ + "/opa");
      ComFontes();
      fs::SetWriteFaultHookForTests([&](fs::WriteStep s, const std::string& caminho) {
        return !(s == passo && caminho.find(caso.trecho) != std::string::npos);
      });
      EXPECT_THROW(MigraResultados(Ambiente()), ErroMigracao);
      fs::SetWriteFaultHookForTests(nullptr);
      EXPECT_FALSE(stdfs::exists(Resultados("/indice.xml")));
      EXPECT_TRUE(stdfs::is_empty(Resultados()));
      EXPECT_TRUE(stdfs::exists(inst_ + "/k7/data/resultados/Geral.xml"));
      EXPECT_TRUE(stdfs::exists(inst_ + "/opa/data/resultados/Geral.xml"));
    }
  }
  EXPECT_EQ(MigraResultados(Ambiente()).testesImportados, 5u);
}

TEST_F(MigracaoTest, AStoreWithRecordsOrAnUnreadableIndexIsLeftAlone) {
  ComFontes();
  testing::WriteText(Resultados("/indice.xml"), "not a data packet");
  EXPECT_THROW(MigraResultados(Ambiente()), ErroMigracao);
  EXPECT_EQ(testing::ReadText(Resultados("/indice.xml")), "not a data packet");
  EXPECT_TRUE(stdfs::exists(inst_ + "/k7/data/resultados"));

  // An existing empty index is used as it is.
  datapacket::CopyEmptyTemplate(inst_ + "/data/conf/modelos_rel/geral.xml", Resultados("/indice.xml"));
  EXPECT_EQ(MigraResultados(Ambiente()).testesImportados, 5u);
}

// Two old tests of the same plate at the same moment share one folder: both are kept in its files,
// and none of what an unfinished earlier run left there.
TEST_F(MigracaoTest, TestsOfTheSameFolderAreBothKept) {
  ComFontes();
  const std::string geral = inst_ + "/opa/data/resultados/Geral.xml";
  DataPacket p = datapacket::LoadDataPacket(geral);
  p.SetText(1, p.FieldIndex("placa"), "DSL0001");
  p.SetText(1, p.FieldIndex("data"), "10/04/2016 11:11:11");
  datapacket::SaveDataPacket(p, geral);

  // Files of an earlier run that did not finish (a crash before its index) are replaced.
  const std::string pasta = "DSL0001_p/10_04_2016_d/11_11_11_t";
  stdfs::create_directories(Resultados("/" + pasta));
  stdfs::copy_file(inst_ + "/opa/data/resultados/leituras.xml", Resultados("/" + pasta + "/leituras.xml"));

  MigraResultados(Ambiente());
  EXPECT_EQ(Arquivo(pasta, "geral.xml").RowCount(), 2u);
  EXPECT_EQ(Arquivo(pasta, "leituras.xml").RowCount(), 2u);
  for (int64_t cod : {5, 6}) {
    EXPECT_TRUE(integrity::VerificaCK(Resultados("/" + pasta + "/geral.xml"), cod));
    EXPECT_TRUE(integrity::VerificaCK(Resultados("/" + pasta + "/leituras.xml"), cod));
  }
}

TEST(FontesMigracao, OrderAndThePreviousInstallationBesideThisOne) {
  struct Caso {
    std::vector<std::string> existem;
    std::string base;
    std::vector<std::string> esperadas;
  };
  const std::vector<Caso> casos = {
      {{"C:\\F\\k7\\data\\resultados", "C:\\F\\opa\\data\\resultados"}, "C:",
       {"C:\\F\\k7\\data\\resultados", "C:\\F\\opa\\data\\resultados"}},
      {{"C:\\F\\opa\\data\\resultados", "C:\\Fumetra Previa\\data\\resultados"}, "C:", {"C:\\F\\opa\\data\\resultados"}},
      {{"C:\\Fumetra Previa\\data\\resultados"}, "C:", {"C:\\Fumetra Previa\\data\\resultados"}},
      {{"C:\\Fumetra Previa\\data\\resultados"}, "", {}},
      {{}, "C:", {}},
  };
  for (const Caso& caso : casos) {
    const auto existe = [&](const std::string& p) {
      return std::find(caso.existem.begin(), caso.existem.end(), p) != caso.existem.end();
    };
    EXPECT_EQ(FontesMigracao("C:\\F", caso.base, existe), caso.esperadas);
  }
  // Only the last component changes, even when "resultados" also names a folder above it.
  EXPECT_EQ(NovoNomeFonte("C:\\Resultados\\F\\k7\\data\\resultados", numbers::EncodeDateTime(kAgoraPartes)),
            "C:\\Resultados\\F\\k7\\data\\12-12-2026 18-10-00_res");
  EXPECT_EQ(NovoNomeFonte("/base/x\\opa\\data\\Resultados", numbers::EncodeDateTime({2016, 3, 5, 4, 7, 9, 0})),
            "/base/x\\opa\\data\\05-03-2016 04-07-09_res");
}

// A thousand old tests (MIGRACAO_TESTES sets another number) import in a time that grows with
// their number only.
TEST_F(MigracaoTest, ALargeOldStoreImportsInLinearTime) {
  const int kTestes = std::getenv("MIGRACAO_TESTES") ? std::atoi(std::getenv("MIGRACAO_TESTES")) : 1000;
  const std::string fonte = inst_ + "/k7/data/resultados";
  stdfs::create_directories(fonte);
  DataPacket geral, leituras, inspecao;
  geral.AddField("cod", "i4");
  geral.AddField("placa", "string", 20);
  geral.AddField("data", "string", 30);
  geral.AddField("proprietario", "string", 60);
  leituras.AddField("cod", "i4");
  leituras.AddField("ml_hc", "r8");
  inspecao.AddField("cod", "i4");
  inspecao.AddField("desc", "string", 60);
  for (int c = kTestes; c >= 1; --c) {  // stored out of order
    const size_t g = geral.AppendRow();
    geral.SetInteger(g, 0, c);
    geral.SetText(g, 1, "PLA" + std::to_string(c));
    geral.SetText(g, 2, "01/02/2015 10:" + std::to_string(10 + c % 50) + ":00");
    geral.SetText(g, 3, "Proprietário " + std::to_string(c));
    for (int k = 0; k < 2; ++k) {
      const size_t l = leituras.AppendRow();
      leituras.SetInteger(l, 0, c);
      leituras.SetReal(l, 1, c + k * 0.5);
      const size_t i = inspecao.AppendRow();
      inspecao.SetInteger(i, 0, c);
      inspecao.SetText(i, 1, "Item " + std::to_string(k));
    }
  }
  datapacket::SaveDataPacket(geral, fonte + "/Geral.xml");
  datapacket::SaveDataPacket(leituras, fonte + "/leituras.xml");
  datapacket::SaveDataPacket(inspecao, fonte + "/inspecao.xml");

  const auto inicio = std::chrono::steady_clock::now();
  const TResultadoMigracao r = MigraResultados(Ambiente());
  const auto segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

  EXPECT_EQ(r.testesImportados, static_cast<size_t>(kTestes));
  const DataPacket indice = Indice();
  EXPECT_EQ(indice.RowCount(), static_cast<size_t>(kTestes));
  EXPECT_EQ(*indice.Integer(0, indice.FieldIndex("cod")), 1);  // read in code order
  EXPECT_EQ(Arquivo("PLA777_p/01_02_2015_d/10_37_00_t", "leituras.xml").RowCount(), 2u);
  // A generous bound for a loaded machine and sanitizers; a quadratic walk takes far longer.
  EXPECT_LT(segundos, 120.0);
  std::printf("imported %d tests in %.2f s\n", kTestes, segundos);
}

}  // namespace
}  // namespace fumetra::services::migracao

// Saving tests into the result store: folders, templates, numbering, every file's records and
// their integrity codes, and saves that fail half-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datapacket/packet_writer.h"
#include "datapacket/value_text.h"
#include "fs/file_io.h"
#include "integrity/record_ck.h"
#include "paths/path_resolver.h"
#include "text/encoding.h"
#include "geracoes/bracela/resultados_bracela.h"
#include "geracoes/dumeli/resultados_dumeli.h"
#include "measure/media_gases_escapamentos.h"
#include "results/informacoes.h"
#include "results/modelos_rel.h"
#include "results/result_store_layout.h"
#include "results/salva_resultados.h"
#include "results_test_support.h"
#include "saved_test_fixture.h"
#include "pastas_de_teste.h"
#include "recuperacao_partida.h"
#include "support/file_faults.h"

namespace fumetra::testing {
namespace {

using datapacket::DataPacket;
using domain::TEquipamento;
using domain::TTipoTeste;
using normframework::SalvaResultados;
using normframework::TMotivoRepInterr;
using normframework::TResultadoLocal;

constexpr const char* kFolder = "ABC1234_p/05_03_2016_d/14_07_09_t/";

TEST(ResultStoreLayoutTest, PlatesBecomeOneFolderNameInsideTheStore) {
  struct Case {
    std::string plate, folder;
  };
  const std::vector<Case> cases = {
      {"ABC1234", "ABC1234"},     {"ABC-1D23", "ABC-1D23"}, {"Ç 12.3", "Ç 12.3"}, {"", ""},
      {"../ABC/1", ".._ABC_1"},   {"A\\B", "A_B"},          {"..", ".."},
      {std::string("A\0B", 3), "A_B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plate);
    EXPECT_EQ(results::SanitizaPlaca(c.plate), c.folder);
  }
  const numbers::DateTime when = numbers::EncodeDateTime({2016, 3, 5, 14, 7, 9, 0});
  EXPECT_EQ(results::PastaTesteOficial("ABC1234", when), "ABC1234_p\\05_03_2016_d\\14_07_09_t");
  // The suffix keeps even ".." from naming a folder of its own.
  EXPECT_EQ(results::PastaTesteOficial("..", when), ".._p\\05_03_2016_d\\14_07_09_t");
  // Readers rebuild the folder from an index record.
  EXPECT_EQ(results::PastaDoRegistro(3, "../ABC/1", "05/03/2016 14:07:09"), ".._ABC_1_p\\05_03_2016_d\\14_07_09_t");
  EXPECT_EQ(results::PastaDoRegistro(0, "ABC1234", ""), "continuo");
  EXPECT_EQ(results::PastaDoRegistro(3, "ABC1234", "sem data"), std::nullopt);
}

// Plates as the operator or an edited answer file may give them. The folder the writer makes from
// the plate and the folder a reader rebuilds from the index record written for it are the same,
// and can be made on disk with the report's file name beside them.
TEST(ResultStoreLayoutTest, FolderOfAPlateAndOfItsIndexRecordAgree) {
  using results::TPlacaRecusada;
  struct Case {
    const char* what;
    std::string plate;
    std::optional<TPlacaRecusada> refused;
  };
  const std::vector<Case> cases = {
      {"tab", "ABC\t1234", TPlacaRecusada::CaracteresInvalidos},
      {"escape", "ABC\x1B[1m", TPlacaRecusada::CaracteresInvalidos},
      {"0x01", "AB\x01" "C", TPlacaRecusada::CaracteresInvalidos},
      {"DEL and a C1 control", "A\x7F" "B\xC2\x85" "C", TPlacaRecusada::CaracteresInvalidos},
      {"invalid UTF-8", "AB\xFF\xFE" "12\xC3(", TPlacaRecusada::CaracteresInvalidos},
      {"slash", "ABC/1234", std::nullopt},
      {"backslash", "ABC\\1234", std::nullopt},
      {"dot dot", "..", std::nullopt},
      {"dot dot in the middle", "../ABC/..", std::nullopt},
      {"empty", "", std::nullopt},
      {"accents", "ÇÃO-1ñ", std::nullopt},
      {"U+FFFD and U+FFFE typed", "A\xEF\xBF\xBD" "B\xEF\xBF\xBE", std::nullopt},
      {"longest that fits", std::string(results::kMaxBytesPlaca, 'A'), std::nullopt},
      {"very long", std::string(300, 'A'), TPlacaRecusada::LongaDemais},
      {"long accented", [] { std::string s; for (int i = 0; i < 150; ++i) s += "Ç"; return s; }(),
       TPlacaRecusada::LongaDemais},
  };
  TempDir dir;
  const numbers::DateTime when = numbers::EncodeDateTime({2016, 3, 5, 14, 7, 9, 0});
  const std::string modelo = std::string(FUMETRA_SOURCE_DIR) + "/installation/data/conf/modelos_rel/geral.xml";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(results::PlacaRecusada(c.plate), c.refused);

    // The index record, written and read back as the writers and the search do.
    DataPacket index = datapacket::LoadDataPacket(modelo);
    const size_t row = index.AppendRow();
    index.SetInteger(row, index.FieldIndex("cod"), 1);
    index.SetText(row, index.FieldIndex("placa"), c.plate);
    index.SetText(row, index.FieldIndex("data"), numbers::FormatDateTimeText(when));
    datapacket::SaveDataPacket(index, dir / "indice.xml");
    const DataPacket lido = datapacket::LoadDataPacket(dir / "indice.xml");

    const std::string pastaDoTeste = results::PastaTesteOficial(c.plate, when);
    const std::optional<std::string> pastaDoRegistro =
        results::PastaDoRegistro(1, lido.Text(0, lido.FieldIndex("placa")), lido.Text(0, lido.FieldIndex("data")));
    ASSERT_TRUE(pastaDoRegistro);
    EXPECT_EQ(*pastaDoRegistro, pastaDoTeste);
    EXPECT_TRUE(text::IsValidUtf8(pastaDoTeste));

    const std::string nativa = paths::ResolveIn(dir.Path(), pastaDoTeste);
    ASSERT_TRUE(fs::CreateDirectories(nativa)) << nativa;
    std::string nomePdf = pastaDoTeste + ".pdf";
    nomePdf.erase(std::remove(nomePdf.begin(), nomePdf.end(), '\\'), nomePdf.end());
    WriteText(nativa + "/" + nomePdf, "%PDF");
    EXPECT_EQ(ReadText(paths::ResolveIn(dir.Path(), *pastaDoRegistro) + "/" + nomePdf), "%PDF");
  }
}

TEST(ResultStoreLayoutTest, NextCodeFollowsTheHighestCodeOfTheIndex) {
  DataPacket index;
  index.AddField("cod", "i4");
  EXPECT_EQ(normframework::ProximoCodigo(index), 1u);
  for (int64_t code : {0, 7, 1}) index.SetInteger(index.AppendRow(), 0, code);
  EXPECT_EQ(normframework::ProximoCodigo(index), 8u);
}

class ResultFilesTest : public SavedTestFixture {
 protected:
  void GasCar(TTipoTeste tipo = TTipoTeste::Oficial, const std::string& plate = "ABC1234") {
    conf.SetEquipamento(TEquipamento::eqK7);
    Answers("Tipo=0\r\nAno=2010\r\nNumEscapamentos=2\r\nNrTempos=4\r\nplaca=" + plate +
                "\r\nmarca=Marca X\r\nmodelo=Modelo Y\r\nproprietario=Ana Lúcia\r\nCilindradas_Desc=1.6\r\n"
                "alimentacao_desc=Injeção\r\n",
            tipo, {1, 2});
  }

  void DieselTruck(TTipoTeste tipo = TTipoTeste::Oficial) {
    conf.SetEquipamento(TEquipamento::eqOpacimetro);
    Answers("Tipo=2\r\nAno=2012\r\nNumEscapamentos=1\r\nplaca=ABC1234\r\nDigitarRotacao=1\r\nRotCorte=4000\r\n"
            "RCMin=3800\r\nRCMax=4200\r\nOpacMax=1,5\r\n",
            tipo);
  }

  // Two approved gas readings: exhaust 1 with fuel 1, exhaust 2 with fuel 2.
  void TwoApprovedGasReadings() {
    for (uint16_t e = 0; e < 2; ++e) {
      TLeituraOficial& l = NewReading(e, static_cast<uint16_t>(e + 1));
      Sample(l, l.GasesCalculadosML, 120, 0.5, 14.0, 0.5);
      Sample(l, l.GasesCalculadosMA, 80, 0.3, 14.5, 0.4);
      l.Geral.Resultado = TResultadoTeste::resAprovado;
      l.Geral.Rpm.LastValidML = 820;
      l.Geral.Rpm.LastValidMA = 2480;
      l.Geral.TempMedidoML = 85;
      l.Geral.TempMedidoMA = 88;
    }
    geral.Resultado = TResultadoTeste::resAprovado;
  }

  // Stamped records verify, and a one-character change of a value breaks them.
  void ExpectStampedAndTamperEvident(const std::string& tail, uint32_t code) {
    SCOPED_TRACE(tail);
    EXPECT_TRUE(integrity::VerificaCK(Native(tail), code));
    DataPacket p = Load(tail);
    const std::vector<size_t> rows = p.RowsWhere(p.FieldIndex("cod"), int64_t{code});
    ASSERT_FALSE(rows.empty()) << "no record " << code;
    const size_t row = rows.front();
    EXPECT_TRUE(integrity::VerificaCKFields(p, row));
    for (size_t field = 0; field < p.Fields().size(); ++field) {
      if (p.Fields()[field].name == "CK" || p.Fields()[field].name == "cod") continue;
      std::string text = p.Text(row, field);
      if (text.empty()) continue;
      text.back() = text.back() == '1' ? '2' : '1';
      DataPacket changed = p;
      const datapacket::FieldKind kind = p.Fields()[field].kind;
      if (datapacket::IsIntegerKind(kind)) {
        changed.SetInteger(row, field, *datapacket::ParseFileInteger(text));
      } else if (datapacket::IsNumericKind(kind)) {
        changed.SetReal(row, field, *datapacket::ParseFileReal(text));
      } else {
        changed.SetText(row, field, text);
      }
      EXPECT_FALSE(integrity::VerificaCKFields(changed, row)) << p.Fields()[field].name;
    }
  }

  void ExpectValidXml(const std::string& tail) {
    ASSERT_TRUE(ToolInstalled("xmllint"));
    EXPECT_TRUE(RunsClean("xmllint --noout " + Quoted(Native(tail)))) << tail;
  }
};

TEST_F(ResultFilesTest, OfficialGasTestGivesItsFolderFourFilesAndOneIndexRecord) {
  GasCar();
  TwoApprovedGasReadings();
  preInspecao = {"Escapamento=Sim", "Vazamento=Não"};
  inspecao = {"Luz=Ok"};
  // A continuous test saved earlier left its record 0 in the index.
  {
    DataPacket index = datapacket::LoadDataPacket(root + "/data/conf/modelos_rel/geral.xml");
    index.SetInteger(index.AppendRow(), index.FieldIndex("cod"), 0);
    datapacket::SaveDataPacket(index, Native("indice.xml"));
  }
  auto teste = Teste();
  ASSERT_EQ(SalvaResultados(teste), 1u);
  EXPECT_EQ(shown, std::vector<uint32_t>{1});
  EXPECT_EQ(geral.Resultado, TResultadoTeste::resFinalizado);
  EXPECT_EQ(geral.Codigo, 1u);

  const DataPacket index = Load("indice.xml");
  ASSERT_EQ(index.RowCount(), 1u);  // record 0 is gone
  const DataPacket g = Load(std::string(kFolder) + "geral.xml");
  ASSERT_EQ(g.RowCount(), 1u);
  for (const DataPacket* p : {&index, &g}) {
    ExpectFields(*p, 0,
                 {{"cod", "1"}, {"tipo_teste", "1"}, {"equip", "K7"}, {"teste", "<resTesteK7>"},
                  {"altitude", "0 m"}, {"resultado", "res2"}, {"tipo_veic", "veic0"},
                  {"combust", "Gasolina / Álcool"}, {"ano", "2010"}, {"tempos", "4"}, {"placa", "ABC1234"},
                  {"marca", "Marca X"}, {"modelo", "Modelo Y"}, {"qtd_escap", "2"}, {"cil", "1.6"},
                  {"proprietario", "Ana Lúcia"}, {"data", "05/03/2016 14:07:09"}});
    EXPECT_TRUE(IsNull(*p, 0, "coment"));
    EXPECT_EQ(Field(*p, 0, "norma"), conf.Regional().NormaAtual.Descricao);
    EXPECT_EQ(Field(*p, 0, "layout"), "\\data\\Normas\\Cendoro\\Carro\\");
  }

  const DataPacket insp = Load(std::string(kFolder) + "inspecao.xml");
  ASSERT_EQ(insp.RowCount(), 3u);
  const std::vector<std::string> answers = {"Sim", "Não", "Ok"};
  for (size_t row = 0; row < answers.size(); ++row) ExpectFields(insp, row, {{"cod", "1"}, {"desc", answers[row]}});

  const DataPacket lei = Load(std::string(kFolder) + "leituras.xml");
  ASSERT_EQ(lei.RowCount(), 2u);
  ExpectFields(lei, 0, {{"resultado", "res2"}, {"combust", "Gasolina"}, {"escap", "1"}});
  ExpectFields(lei, 1, {{"resultado", "res2"}, {"combust", "Álcool"}, {"escap", "2"}});
  ExpectFields(lei, 0,
               {{"ml_hc", "120"}, {"ml_co", "0,5"}, {"ml_co2", "14"}, {"ml_o2", "0,5"}, {"ml_dil", "14,5"},
                {"ml_rpm", "820"}, {"ml_temp", "85"}, {"ma_hc", "80"}, {"ma_rpm", "2480"}, {"ma_temp", "88"}});
  EXPECT_FALSE(IsNull(lei, 0, "ml_lambda"));
  EXPECT_FALSE(IsNull(lei, 0, "hc_lim"));
  EXPECT_FALSE(IsNull(lei, 0, "CK"));
  EXPECT_TRUE(IsNull(lei, 1, "CK"));  // only the test's first reading carries the code

  const DataPacket info = Load(std::string(kFolder) + "info.xml");
  ASSERT_EQ(info.RowCount(), 1u);
  EXPECT_EQ(Field(info, 0, "alimentacao"), "Injeção");
  EXPECT_EQ(Field(info, 0, "softversion"), conf.VersaoSoftware());
  const std::string extra = Field(info, 0, "extra");
  EXPECT_EQ(extra.rfind("DirInstall: " + root + "<br>Equip: K7<br>SO: ", 0), 0u) << extra;
  EXPECT_NE(extra.find("<br>Dll: Cendoro.dll / 1.00<br>"), std::string::npos) << extra;

  for (const char* file : {"geral.xml", "info.xml", "leituras.xml"}) {
    ExpectStampedAndTamperEvident(std::string(kFolder) + file, 1);
  }
  ExpectStampedAndTamperEvident("indice.xml", 1);
  for (const char* file : {"geral.xml", "info.xml", "leituras.xml", "inspecao.xml"}) {
    ExpectValidXml(std::string(kFolder) + file);
  }
  ExpectValidXml("indice.xml");
  EXPECT_FALSE(fs::FileExists(Native(std::string(kFolder) + "leituras_media.xml")));

  // The next official test takes the next code; the first one's record stays.
  auto second = Teste();
  second.agora += 1.0 / 24;
  ASSERT_EQ(SalvaResultados(second), 2u);
  EXPECT_EQ(Load("indice.xml").RowCount(), 2u);
  EXPECT_TRUE(integrity::VerificaCK(Native("indice.xml"), 1));
  EXPECT_TRUE(integrity::VerificaCK(Native("indice.xml"), 2));
}

// Tests saved under plates that cannot be folder names as typed: each is found again from its
// index record, and its records verify.
TEST_F(ResultFilesTest, TestsSavedUnderUnusualPlatesAreFoundFromTheirIndexRecords) {
  const std::vector<std::string> plates = {"AB\x01" "C", "ABC\x1B[1m", "A\tB", "../X/..", std::string(300, 'P')};
  for (size_t i = 0; i < plates.size(); ++i) {
    SCOPED_TRACE(i);
    leituras.clear();
    GasCar(TTipoTeste::Oficial, plates[i]);
    TwoApprovedGasReadings();
    auto teste = Teste();
    const uint32_t code = SalvaResultados(teste);
    ASSERT_EQ(code, i + 1);

    const DataPacket index = Load("indice.xml");
    const size_t row = index.RowsWhere(index.FieldIndex("cod"), int64_t{code}).front();
    const std::optional<std::string> folder = results::PastaDoRegistro(
        code, index.Text(row, index.FieldIndex("placa")), index.Text(row, index.FieldIndex("data")));
    ASSERT_TRUE(folder);
    EXPECT_TRUE(integrity::VerificaCK(Native("") + *folder + "\\geral.xml", code)) << *folder;
    EXPECT_TRUE(integrity::VerificaCK(Native("") + *folder + "\\leituras.xml", code)) << *folder;
  }
}

// An index that cannot be read (cut short, or a folder in its place) never costs a measured test:
// the folder is written under the next code of the stored folders, the index is left as it was,
// nothing is shown, and the operator is told where the index and the test are.
TEST_F(ResultFilesTest, ATestSavedOverAnUnreadableIndexKeepsItsFolderUnderAFreshCode) {
  for (const bool pastaNoLugar : {false, true}) {
    SCOPED_TRACE(pastaNoLugar ? "a folder in its place" : "cut short");
    for (uint32_t i = 0; i < 2; ++i) {  // two tests stored before: codes 1 and 2
      leituras.clear();
      GasCar(TTipoTeste::Oficial, "ANT000" + std::to_string(i));
      TwoApprovedGasReadings();
      auto teste = Teste();
      SalvaResultados(teste);
    }
    const std::string indice = Native("indice.xml");
    std::string antes = ReadText(indice);
    if (pastaNoLugar) {
      std::filesystem::remove(indice);
      std::filesystem::create_directory(indice);
    } else {
      antes.resize(antes.size() / 2);
      WriteText(indice, antes);
    }
    shown.clear();
    leituras.clear();
    GasCar(TTipoTeste::Oficial, "NOVO001");
    TwoApprovedGasReadings();
    auto teste = Teste();
    EXPECT_EQ(SalvaResultados(teste), 3u);
    EXPECT_EQ(geral.Resultado, TResultadoTeste::resFinalizado);
    EXPECT_TRUE(shown.empty());
    if (!pastaNoLugar) {
      EXPECT_EQ(ReadText(indice), antes);
    }
    const std::string pasta = "NOVO001_p\\05_03_2016_d\\14_07_09_t";
    for (const char* arquivo : {"\\geral.xml", "\\leituras.xml", "\\info.xml"}) {
      EXPECT_TRUE(integrity::VerificaCK(Native("") + pasta + arquivo, 3)) << arquivo;
    }
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], "<msgIndiceDanificado>\r" + paths::Resolve(Native("indice.xml")) + "\r<msgTesteGravadoEm> " +
                             paths::Resolve(Native("") + pasta));
    avisos.clear();
    std::filesystem::remove_all(Native(""));
    std::filesystem::create_directory(Native(""));
  }
}

TEST_F(ResultFilesTest, VerdictsAreMergedBeforeTheyAreWritten) {
  GasCar();
  TwoApprovedGasReadings();
  leituras[1]->Geral.Rpm.Resultado = TResultadoLocal::rpmInstavel;  // approved, but unstable speed
  auto teste = Teste();
  SalvaResultados(teste);
  const DataPacket lei = Load(std::string(kFolder) + "leituras.xml");
  EXPECT_EQ(Field(lei, 0, "resultado"), "res2");
  EXPECT_EQ(Field(lei, 1, "resultado"), "res3");
  EXPECT_EQ(Field(Load("indice.xml"), 0, "resultado"), "res3");
}

TEST_F(ResultFilesTest, GasValuesFollowVehicleMeasurementAndCaptures) {
  conf.SetEquipamento(TEquipamento::eqK7);
  Answers("Tipo=1\r\nAno=2010\r\nNumEscapamentos=2\r\nplaca=MOT0001\r\n", TTipoTeste::Oficial);
  TLeituraOficial& moto = NewReading(0);
  Sample(moto, moto.GasesCalculadosML, 300, 1.0, 12.0, 1.0);
  Sample(moto, moto.GasesCalculadosMA, 200, 0.8, 12.0, 1.0);
  moto.Geral.Resultado = TResultadoTeste::resReprovado;
  moto.Geral.TempMedidoML = 70;
  TLeituraOficial& notMeasured = NewReading(1);
  Sample(notMeasured, notMeasured.GasesCalculadosML, 300, 1.0, 12.0, 1.0);  // stays resSemMedicao
  auto teste = Teste();
  teste.tempEnabled = false;
  SalvaResultados(teste);
  const DataPacket lei = Load("MOT0001_p/05_03_2016_d/14_07_09_t/leituras.xml");
  ASSERT_EQ(lei.RowCount(), 2u);
  EXPECT_EQ(Field(lei, 0, "ml_hc"), "300");
  EXPECT_EQ(Field(lei, 0, "ml_temp"), "0");  // temperature capture off
  for (const char* accelerated : {"ma_hc", "ma_hcc", "ma_rpm", "ma_temp"}) EXPECT_TRUE(IsNull(lei, 0, accelerated));
  EXPECT_EQ(Field(lei, 1, "resultado"), "res0");
  EXPECT_TRUE(IsNull(lei, 1, "ml_hc"));
  EXPECT_FALSE(IsNull(lei, 1, "hc_lim"));  // limits are written all the same
  const std::string info = Field(Load("MOT0001_p/05_03_2016_d/14_07_09_t/info.xml"), 0, "info");
  EXPECT_EQ(info, "<msgTempDesabilitado>\r\n");
}

TEST_F(ResultFilesTest, OfficialOpacityTestWritesEachAccelerationAndTheWindow) {
  DieselTruck();
  // Exhaust 1: four peaks, evaluated. Exhaust 2: three peaks, too few for the window.
  TLeituraOficial& evaluated = NewReading(0);
  const double peaks[] = {1.20, 1.00, 1.10, 1.05};
  for (size_t i = 0; i < 4; ++i) {
    normframework::TOpacidadeLida peak;
    peak.Valor = peaks[i];
    peak.Temp = 80 + static_cast<uint32_t>(i);
    peak.TemposRPM.ChegadaRMAC = 1234;
    peak.TemposRPM.RotMax = 4100;
    peak.TemposRPM.RotMin = 3900;
    evaluated.OpacLida.push_back(peak);
  }
  evaluated.VariacaoOpac = 0.1;
  evaluated.MediaOpac = 1.05;
  evaluated.Geral.Resultado = TResultadoTeste::resAprovado;
  TLeituraOficial& tooFew = NewReading(1);
  tooFew.OpacLida.resize(3, evaluated.OpacLida[0]);
  tooFew.VariacaoOpac = -1;
  tooFew.Geral.Resultado = TResultadoTeste::resSemMedicao;
  geral.Resultado = TResultadoTeste::resAprovado;
  auto teste = Teste();
  teste.valorCampoAdd1 = "Corte tarde 2";
  ASSERT_EQ(SalvaResultados(teste), 1u);

  const std::string folder = kFolder;
  const DataPacket lei = Load(folder + "leituras.xml");
  ASSERT_EQ(lei.RowCount(), 2u);
  ExpectFields(lei, 0,
               {{"resultado", "res2"}, {"escap", "1"}, {"rc_min", "3800"}, {"rc_max", "4200"},
                {"opac_1", "1,2"}, {"opac_4", "1,05"}, {"acel_1", "1,23"}, {"rpm_max_2", "4100"},
                {"rpm_min_2", "3900"}, {"temp_3", "82"}});
  EXPECT_TRUE(IsNull(lei, 0, "opac_5"));
  ExpectFields(lei, 0,
               {{"opac_media", "1,05"}, {"var_obtida", "0,1"}, {"opac_lim", "1,5"}, {"var_lim", "0,5"},
                {"acel_lim", "2"}});
  EXPECT_FALSE(IsNull(lei, 0, "ml_min"));
  EXPECT_EQ(Field(lei, 1, "resultado"), "<msgMedicaoNRealizada>");
  EXPECT_EQ(Field(lei, 1, "opac_3"), "1,2");
  EXPECT_TRUE(IsNull(lei, 1, "opac_4"));
  EXPECT_EQ(Field(lei, 1, "var_obtida"), "0");
  EXPECT_TRUE(IsNull(lei, 1, "CK"));

  // A reading that was not measured fails an approved test.
  const DataPacket g = Load(folder + "geral.xml");
  EXPECT_EQ(Field(g, 0, "resultado"), "res3");
  EXPECT_EQ(Field(g, 0, "equip"), "Opa");
  EXPECT_EQ(Field(g, 0, "layout"), "\\data\\Normas\\Cendoro\\Diesel\\");
  EXPECT_EQ(Field(Load(folder + "info.xml"), 0, "info"), "Corte tarde 2\r\n");
  for (const char* file : {"geral.xml", "info.xml", "leituras.xml"}) {
    ExpectStampedAndTamperEvident(folder + file, 1);
    ExpectValidXml(folder + file);
  }
  ExpectValidXml(folder + "inspecao.xml");
}

// The explanatory texts in their order, after what the test added earlier, then the readings'
// speed errors; each skipped purge is named in the diagnostic block.
TEST_F(ResultFilesTest, InformationTextsComeInTheirOrder) {
  GasCar();
  TwoApprovedGasReadings();
  leituras[1]->GasesCalculadosMA.Aprovado = false;
  leituras[1]->FPurgaCancelada = true;
  leituras[0]->Geral.Rpm.ErroMA = "MA fora;";
  leituras[1]->Geral.Rpm.ErroML = "ML fora;";
  geral.Informacoes = "<msgInterrompidoUsuario>\r\n";
  geral.FatorDiluicaoElevado = true;
  geral.Rpm.ResultadoRC = TResultadoLocal::rpmFora;
  geral.MotivoRepInterr = TMotivoRepInterr::inCO2Baixo;
  auto teste = Teste();
  teste.valorCampoAdd1 = "extra";
  teste.valorCampoAddDebug = "debug";
  teste.rpmEnabled = false;
  teste.tempEnabled = false;
  SalvaResultados(teste);
  const DataPacket info = Load(std::string(kFolder) + "info.xml");
  EXPECT_EQ(Field(info, 0, "info"),
            "<msgInterrompidoUsuario>\r\nextra\r\n<msgRpmDesabilitado>\r\n<msgTempDesabilitado>\r\n"
            "<msgFatorDilElevado>\r\n<msgRpmRCForaFaixa>\r\n<msgCO2Baixo>\r\n<msgRepGases>\r\n"
            "MA fora;ML fora;");
  const std::string extra = Field(info, 0, "extra");
  EXPECT_NE(extra.find(" / 1.00<br>debug<br>Purga Cancelada na Leitura: 2<br>"), std::string::npos) << extra;
  EXPECT_EQ(extra.substr(extra.size() - 4), "<br>");
  // The test's own motive fails an approved test.
  EXPECT_EQ(Field(Load("indice.xml"), 0, "resultado"), "res3");
}

// The oldest generation words the test's engine-speed failure on one line with the registered
// speeds, and a gas failure is named by the reason line alone.
TEST_F(ResultFilesTest, OldestGenerationNamesTheSpeedFailureWithItsReferences) {
  struct Caso {
    normframework::TTipoRotacao erroIn;
    TResultadoLocal resultado;
    const char* esperado;
  };
  const Caso casos[] = {
      {normframework::TTipoRotacao::rML, TResultadoLocal::rpmFora,
       "<msgRpmForaFaixa> <msgMLRef> (800) / <msgVariacaoML> (700 - 1300)\r\n<msgRepGases>\r\n"},
      {normframework::TTipoRotacao::rMA, TResultadoLocal::rpmInstavel,
       "<msgRpmInstavel> <msgMAErro> - <msgValorLido> (3100)\r\n<msgRepGases>\r\n"},
      {normframework::TTipoRotacao::rCorte, TResultadoLocal::rpmFora,
       "<msgRpmForaFaixa> - <msgCorteRef> - 4000\r\n<msgRepGases>\r\n"},
      {normframework::TTipoRotacao::rNil, TResultadoLocal::rpmOk, "<msgRepGases>\r\n"},
  };
  GasCar();
  TwoApprovedGasReadings();
  leituras[1]->GasesCalculadosMA.Aprovado = false;
  for (const Caso& c : casos) {
    geral.Informacoes.clear();
    geral.Rpm.Resultado = c.resultado;
    geral.RpmErroIn = c.erroIn;
    geral.RpmValorErro = 3100;
    geral.RpmValorErroStr = "700 - 1300";
    geral.MotivoRepInterr = TMotivoRepInterr::repGases;
    auto teste = Teste();
    teste.escrita = &normframework::EscritaResultadosDumeli();
    teste.rpmRegistradoML = 800;
    teste.rpmRegistradoRC = 4000;
    teste.Escrita().MontaInformacoes(teste);
    EXPECT_EQ(geral.Informacoes, c.esperado);
  }
}

TEST_F(ResultFilesTest, ContinuousTestsShareOneFolderAndTheCodeZeroRecord) {
  GasCar(TTipoTeste::Continuo);
  TLeituraOficial& l = NewReading(0);
  Sample(l, l.GasesCalculadosML, 100, 0.2, 14.0, 0.3);
  for (int run = 0; run < 2; ++run) {
    auto teste = Teste();
    ASSERT_EQ(SalvaResultados(teste), 0u);
  }
  const DataPacket index = Load("indice.xml");
  ASSERT_EQ(index.RowCount(), 1u);
  EXPECT_EQ(Field(index, 0, "cod"), "0");
  EXPECT_TRUE(IsNull(index, 0, "resultado"));
  EXPECT_EQ(Load("continuo/leituras.xml").RowCount(), 1u);
  EXPECT_EQ(Load("continuo/inspecao.xml").RowCount(), 0u);
  EXPECT_TRUE(IsNull(Load("continuo/leituras.xml"), 0, "resultado"));
  EXPECT_TRUE(integrity::VerificaCK(Native("continuo/geral.xml"), 0));
  EXPECT_TRUE(integrity::VerificaCK(Native("indice.xml"), 0));
}

TEST_F(ResultFilesTest, APlateWithPathSeparatorsStaysInsideTheStore) {
  GasCar(TTipoTeste::Oficial, "../ABC/1");
  TwoApprovedGasReadings();
  auto teste = Teste();
  SalvaResultados(teste);
  EXPECT_TRUE(fs::FileExists(Native(".._ABC_1_p/05_03_2016_d/14_07_09_t/geral.xml")));
  EXPECT_FALSE(fs::DirectoryExists(root + "/data/ABC"));
  EXPECT_EQ(Field(Load("indice.xml"), 0, "placa"), "../ABC/1");
}

TEST_F(ResultFilesTest, TheRegulationsOwnTemplatesComeFirst) {
  GasCar();
  TwoApprovedGasReadings();
  // The regulation's info template has a field of its own: the saved file has it.
  const std::string own = root + "/data/Normas/Cendoro/modelos_rel";
  CopyTree(root + "/data/conf/modelos_rel", own);
  DataPacket info = datapacket::LoadDataPacket(own + "/info.xml");
  info.AddField("oficina", "string.uni", 100);
  datapacket::SaveDataPacket(info, own + "/info.xml");
  auto teste = Teste();
  ASSERT_EQ(SalvaResultados(teste), 1u);
  EXPECT_TRUE(Load("ABC1234_p/05_03_2016_d/14_07_09_t/info.xml").FindField("oficina"));
  EXPECT_TRUE(avisos.empty());
}

// The templates a save needs are those it copies: the generation's folder, the instrument's
// readings template, and the averages' template only where the test writes that file.
TEST_F(ResultFilesTest, TheTemplatesASaveNeedsAreThoseItCopies) {
  struct Case {
    const char* name;
    const normframework::TEscritaResultados& escrita;
    TEquipamento equipamento;
    bool ownFolder, averages;
    std::vector<std::string> expected;  // "<folder>/<template> as <file>"
  };
  const std::string own = "data\\Normas\\Cendoro\\modelos_rel";
  const std::string inst = "data\\conf\\modelos_rel";
  const auto list = [](const std::string& folder, const char* readings, bool averages) {
    std::vector<std::string> l;
    for (const char* f : {"geral.xml", "info.xml", "inspecao.xml"}) l.push_back(folder + "/" + f + " as " + f);
    l.push_back(folder + "/" + readings + " as leituras.xml");
    if (averages) l.push_back(folder + "/leituras_media_k7.xml as leituras_media.xml");
    return l;
  };
  const Case cases[] = {
      {"gas", normframework::EscritaResultadosAtual(), TEquipamento::eqK7, false, false,
       list(inst, "leituras_k7.xml", false)},
      {"opacity", normframework::EscritaResultadosAtual(), TEquipamento::eqOpacimetro, false, false,
       list(inst, "leituras_opa.xml", false)},
      {"the regulation's own folder", normframework::EscritaResultadosAtual(), TEquipamento::eqK7, true, false,
       list(own, "leituras_k7.xml", false)},
      {"averages", normframework::EscritaResultadosAtual(), TEquipamento::eqK7, false, true,
       list(inst, "leituras_k7.xml", true)},
      {"middle generation", normframework::EscritaResultadosBracela(), TEquipamento::eqK7, true, true,
       list(inst, "leituras_k7.xml", false)},
      {"oldest generation", normframework::EscritaResultadosDumeli(), TEquipamento::eqOpacimetro, true, true,
       list(inst, "leituras_opa.xml", false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root + "/data/Normas/Cendoro/modelos_rel");
    if (c.ownFolder) CopyTree(root + "/data/conf/modelos_rel", root + "/data/Normas/Cendoro/modelos_rel");
    GasCar();
    conf.SetEquipamento(c.equipamento);
    auto teste = Teste();
    teste.escrita = &c.escrita;
    teste.limitesOfMediaEscap = c.averages;
    std::vector<std::string> got;
    for (const normframework::TModeloDoTeste& m : normframework::ModelosDoTeste(teste)) {
      std::string modelo = m.Modelo.substr(root.size() + 1);
      modelo.replace(modelo.rfind('\\'), 1, "/");
      got.push_back(modelo + " as " + m.Arquivo);
      EXPECT_FALSE(normframework::VerificaModelo(m.Modelo)) << m.Modelo;
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(ResultFilesTest, ATemplateThatCannotServeIsNamedWithItsReason) {
  const std::string modelos = root + "/data/conf/modelos_rel/";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> breaks;
    std::string reason;  // the start of it
  };
  const std::vector<Case> cases = {
      {"missing", [](const std::string& f) { std::filesystem::remove(f); }, "Arquivo não encontrado"},
      {"a folder in its place",
       [](const std::string& f) {
         std::filesystem::remove(f);
         std::filesystem::create_directory(f);
       },
       "Não foi possível ler o arquivo"},
      {"cut short", [](const std::string& f) { WriteText(f, ReadText(f).substr(0, 120)); }, "XML inválido"},
      {"not a data packet", [](const std::string& f) { WriteText(f, "<?xml version=\"1.0\"?><relatorio/>"); },
       "Não é um pacote de dados XML"},
      {"without the code", [](const std::string& f) {
         DataPacket semCodigo;
         semCodigo.AddField("info", "string.uni", 100);
         datapacket::SaveDataPacket(semCodigo, f);
       }, "Campo não encontrado: cod"},
  };
  const std::string sound = ReadText(modelos + "info.xml");
  EXPECT_FALSE(normframework::VerificaModelo(modelos + "info.xml"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.breaks(modelos + "info.xml");
    const std::optional<normframework::TFalhaModelo> falha = normframework::VerificaModelo(modelos + "info.xml");
    ASSERT_TRUE(falha);
    EXPECT_EQ(falha->Modelo, paths::Resolve(modelos + "info.xml"));
    EXPECT_EQ(falha->Motivo.rfind(c.reason, 0), 0u) << falha->Motivo;
    std::filesystem::remove_all(modelos + "info.xml");
    WriteText(modelos + "info.xml", sound);
  }
}

// A template that breaks while a test runs never costs it: every file and the index record are
// written (the file of that template with the fields its writer fills, stamped), the result is
// shown, and the operator is told which template could not serve and why.
TEST_F(ResultFilesTest, ATemplateThatFailsAtTheSaveNeverCostsTheMeasuredTest) {
  const std::string modelos = root + "/data/conf/modelos_rel/";
  struct Case {
    const char* name;
    const char* modelo;
    const char* arquivo;
    std::function<void(const std::string&)> breaks;
    std::vector<std::pair<std::string, std::string>> fields;  // of the first record of the file
  };
  const std::vector<Case> cases = {
      {"info.xml cut short", "info.xml", "info.xml",
       [](const std::string& f) { WriteText(f, ReadText(f).substr(0, 120)); },
       {{"cod", "1"}, {"softversion", conf.VersaoSoftware()}, {"alimentacao", "Injeção"}}},
      {"the readings template missing", "leituras_k7.xml", "leituras.xml",
       [](const std::string& f) { std::filesystem::remove(f); },
       {{"cod", "1"}, {"resultado", "res2"}, {"escap", "1"}, {"ml_hc", "120"}, {"ma_co2", "14,5"}, {"ml_rpm", "820"}}},
      {"the general template no data packet, and no index yet", "geral.xml", "geral.xml",
       [this](const std::string& f) {
         WriteText(f, "<DATAPACKET>");
         std::filesystem::remove(Native("indice.xml"));
       },
       {{"cod", "1"}, {"placa", "ABC1234"}, {"resultado", "res2"}, {"ano", "2010"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string modelo = modelos + c.modelo;
    const std::string sound = ReadText(modelo);
    c.breaks(modelo);
    const std::string reason = normframework::VerificaModelo(modelo)->Motivo;
    GasCar();
    leituras.clear();
    TwoApprovedGasReadings();
    shown.clear();
    avisos.clear();
    auto teste = Teste();
    ASSERT_EQ(SalvaResultados(teste), 1u);
    EXPECT_EQ(shown, std::vector<uint32_t>{1});
    const std::string folder = "ABC1234_p/05_03_2016_d/14_07_09_t/";
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], "<msgModeloResultadoFalhou>\r" + paths::Resolve(modelo) + ": " + reason +
                             "\r<msgTesteGravadoEm> " + paths::Resolve(Native(folder.substr(0, folder.size() - 1))));
    EXPECT_TRUE(integrity::VerificaCK(Native("indice.xml"), 1));
    for (const char* file : {"geral.xml", "info.xml", "leituras.xml"}) {
      EXPECT_TRUE(integrity::VerificaCK(Native(folder + file), 1)) << file;
      ExpectValidXml(folder + file);
    }
    ExpectValidXml(folder + "inspecao.xml");
    ExpectFields(Load(folder + c.arquivo), 0, c.fields);
    WriteText(modelo, sound);
    std::filesystem::remove_all(Native(""));
    std::filesystem::create_directory(Native(""));
  }
}

// A field the template lacks is added with its value: nothing measured is lost to a template.
TEST_F(ResultFilesTest, AFieldTheTemplateLacksIsAddedWithItsValue) {
  const std::string modelo = root + "/data/conf/modelos_rel/leituras_k7.xml";
  DataPacket semCampos;
  for (const DataPacket& original = datapacket::LoadDataPacket(modelo); const auto& f : original.Fields()) {
    if (f.name != "ma_hc" && f.name != "CK") semCampos.AddField(f.name, f.typeName, f.width);
  }
  datapacket::SaveDataPacket(semCampos, modelo);
  GasCar();
  TwoApprovedGasReadings();
  auto teste = Teste();
  ASSERT_EQ(SalvaResultados(teste), 1u);
  const std::string leituras = "ABC1234_p/05_03_2016_d/14_07_09_t/leituras.xml";
  ExpectFields(Load(leituras), 1, {{"ma_hc", "80"}, {"ml_hc", "120"}});
  EXPECT_TRUE(integrity::VerificaCK(Native(leituras), 1));
  EXPECT_TRUE(avisos.empty());
}

// The averages over the exhausts of a regulation that judges on them: written by the newest
// generation (from the installation's template), never by the older ones, nor without a template
// or with a single exhaust; the rest of the test is saved in every case.
TEST_F(ResultFilesTest, OnlyTheNewestGenerationWritesTheAveragesOverTheExhausts) {
  struct Case {
    const char* name;
    const normframework::TEscritaResultados& escrita;
    bool template_, twoExhausts, written;
    int gasesLine;  // the failed average's "gases failed" line: 1 present, 0 absent, -1 not looked at
  };
  const Case cases[] = {
      {"newest", normframework::EscritaResultadosAtual(), true, true, true, 1},
      {"middle", normframework::EscritaResultadosBracela(), true, true, false, -1},
      {"oldest", normframework::EscritaResultadosDumeli(), true, true, false, -1},
      {"no template", normframework::EscritaResultadosAtual(), false, true, false, 1},
      {"one exhaust", normframework::EscritaResultadosAtual(), true, false, false, 0},
  };
  const std::string modelo = root + "/data/conf/modelos_rel/leituras_media_k7.xml";
  ASSERT_TRUE(fs::FileExists(modelo));
  const std::string modeloGuardado = ReadText(modelo);
  int hour = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GasCar();
    if (!c.twoExhausts) Answers("Tipo=0\r\nAno=2010\r\nNumEscapamentos=1\r\nplaca=ABC1234\r\n", TTipoTeste::Oficial, {1, 2});
    leituras.clear();
    geral.Informacoes.clear();
    TwoApprovedGasReadings();
    if (c.template_) {
      WriteText(modelo, modeloGuardado);
    } else {
      ASSERT_EQ(std::remove(modelo.c_str()), 0);
    }
    // Petrol's two exhausts average to a failure, alcohol's to a pass.
    std::vector<normframework::TMediaGasesEscapamentos> medias(2);
    for (size_t fuel = 0; fuel < medias.size(); ++fuel) {
      medias[fuel].FMediaML.Combustivel = selVeic.Combustiveis().Comb(static_cast<int>(fuel));
      for (const auto& l : leituras) medias[fuel].FMediaML.Insert(l->GasesCalculadosML);
      medias[fuel].SetResultado(fuel == 0 ? TResultadoTeste::resReprovado : TResultadoTeste::resAprovado);
    }
    auto teste = Teste();
    teste.agora += ++hour / 24.0;
    teste.escrita = &c.escrita;
    teste.limitesOfMediaEscap = true;
    teste.mediasEscapamentos = medias;
    const uint32_t code = SalvaResultados(teste);
    EXPECT_EQ(code, static_cast<uint32_t>(hour));
    const std::string folder = normframework::GetDirResultadoTeste(teste) + "\\";
    const std::string media = paths::Resolve(folder + "leituras_media.xml");
    ASSERT_EQ(fs::FileExists(media), c.written);
    const std::string info = Field(datapacket::LoadDataPacket(paths::Resolve(folder + "info.xml")), 0, "info");
    if (c.gasesLine >= 0) {
      EXPECT_EQ(info.find("<msgRepGases>") != std::string::npos, c.gasesLine == 1) << info;
    }
    if (!c.written) continue;
    EXPECT_TRUE(integrity::VerificaCK(media, code));
    ASSERT_TRUE(ToolInstalled("xmllint"));
    EXPECT_TRUE(RunsClean("xmllint --noout " + Quoted(media)));
    const DataPacket m = datapacket::LoadDataPacket(media);
    ASSERT_EQ(m.RowCount(), 2u);
    ExpectFields(m, 0, {{"cod", std::to_string(code)}, {"resultado", "res3"}, {"combust", "Gasolina"}});
    ExpectFields(m, 1, {{"resultado", "res2"}, {"combust", "Álcool"}, {"ml_hc", "120"}, {"ml_co", "0,5"}});
    EXPECT_EQ(Field(m, 0, "ma_co"), "0");  // no accelerated samples in these averages: means of 0
    EXPECT_TRUE(IsNull(m, 1, "CK"));
  }
}

// Every fuel's average holds its accelerated means (0 without accelerated samples, also for a fuel
// the test never reached), but a motorcycle's holds none; the idle means only where idle samples
// were averaged.
TEST_F(ResultFilesTest, EveryFuelsAverageHoldsItsAcceleratedMeans) {
  struct Case {
    const char* name;
    const char* tipo;
    bool accelerated;
  };
  const char* const acceleratedFields[] = {"ma_hc",  "ma_co",  "ma_co2", "ma_o2",  "ma_nox",
                                           "ma_hcc", "ma_coc", "ma_dil", "ma_fdil", "ma_lambda"};
  int hour = 0;
  for (const Case& c : {Case{"car", "0", true}, Case{"motorcycle", "1", false}}) {
    SCOPED_TRACE(c.name);
    conf.SetEquipamento(TEquipamento::eqK7);
    Answers(std::string("Tipo=") + c.tipo + "\r\nAno=2010\r\nNumEscapamentos=2\r\nplaca=MED0001\r\n",
            TTipoTeste::Oficial, {1, 2});
    leituras.clear();
    TwoApprovedGasReadings();
    // Petrol averaged at idle only; the test ended before alcohol.
    std::vector<normframework::TMediaGasesEscapamentos> medias(1);
    medias[0].FMediaML.Combustivel = selVeic.Combustiveis().Comb(0);
    for (const auto& l : leituras) medias[0].FMediaML.Insert(l->GasesCalculadosML);
    medias[0].SetResultado(TResultadoTeste::resAprovado);
    auto teste = Teste();
    teste.agora += ++hour / 24.0;
    teste.limitesOfMediaEscap = true;
    teste.mediasEscapamentos = medias;
    const uint32_t code = SalvaResultados(teste);
    const std::string media = paths::Resolve(normframework::GetDirResultadoTeste(teste) + "\\leituras_media.xml");
    EXPECT_TRUE(integrity::VerificaCK(media, code));
    const DataPacket m = datapacket::LoadDataPacket(media);
    ASSERT_EQ(m.RowCount(), 2u);
    ExpectFields(m, 0, {{"resultado", "res2"}, {"combust", "Gasolina"}, {"ml_hc", "120"}, {"ml_co", "0,5"}});
    ExpectFields(m, 1, {{"resultado", "res0"}, {"combust", "Álcool"}});
    EXPECT_TRUE(IsNull(m, 1, "ml_hc"));
    for (size_t row : {0u, 1u}) {
      for (const char* field : acceleratedFields) {
        SCOPED_TRACE(::testing::Message() << row << " " << field);
        if (c.accelerated) {
          EXPECT_EQ(Field(m, row, field), "0");
        } else {
          EXPECT_TRUE(IsNull(m, row, field));
        }
      }
    }
  }
}

// Every write of a save fails in turn (at writing and at the final rename): the error reaches the
// caller, nothing is shown, and the index stays readable and consistent.
class FailingSaveTest : public ResultFilesTest {
 protected:
  // Every record of the index verifies and points at a complete folder whose general record is the
  // same test's, stamped.
  void ExpectIndexConsistent(const DataPacket& index) const {
    for (size_t row = 0; row < index.RowCount(); ++row) {
      const int64_t code = *index.Integer(row, index.FieldIndex("cod"));
      SCOPED_TRACE(code);
      EXPECT_TRUE(integrity::VerificaCKFields(index, row));
      const std::string folder = *results::PastaDoRegistro(code, index.Text(row, index.FieldIndex("placa")),
                                                           index.Text(row, index.FieldIndex("data")));
      for (const char* file : {"geral.xml", "info.xml", "inspecao.xml", "leituras.xml"}) {
        EXPECT_TRUE(fs::FileExists(paths::ResolveIn(Native(""), folder + "\\" + file))) << folder << file;
      }
      EXPECT_TRUE(integrity::VerificaCK(Native("") + folder + "\\geral.xml", code)) << folder;
    }
  }

  // Saves with a fault at each write of the save in turn; returns how many writes a save makes.
  int FailEachWrite(const std::function<void(const DataPacket&)>& afterFailure) {
    const std::string indexBefore = ReadText(Native("indice.xml"));
    int writes = 0;
    fs::SetWriteFaultHookForTests([&](fs::WriteStep step, const std::string&) {
      if (step == fs::WriteStep::Rename) ++writes;
      return true;
    });
    auto counting = Teste();
    counting.agora += 1.0 / 24;
    SalvaResultados(counting);
    fs::SetWriteFaultHookForTests(nullptr);

    for (int failing = 1; failing <= writes; ++failing) {
      for (fs::WriteStep failStep : {fs::WriteStep::WriteData, fs::WriteStep::Rename}) {
        SCOPED_TRACE(::testing::Message() << "write " << failing << " step " << static_cast<int>(failStep));
        WriteText(Native("indice.xml"), indexBefore);
        int n = 0;
        fs::SetWriteFaultHookForTests([&](fs::WriteStep step, const std::string&) {
          if (step == fs::WriteStep::CreateTemporary) ++n;
          return !(n == failing && step == failStep);
        });
        shown.clear();
        auto teste = Teste();
        teste.agora += 2.0 / 24 + failing / 1440.0;
        EXPECT_THROW(SalvaResultados(teste), datapacket::DataPacketError);
        fs::SetWriteFaultHookForTests(nullptr);
        EXPECT_TRUE(shown.empty());
        const DataPacket index = Load("indice.xml");
        ExpectIndexConsistent(index);
        afterFailure(index);
      }
    }
    return writes;
  }
};

TEST_F(FailingSaveTest, AnOfficialSaveThatFailsAddsNoRecord) {
  GasCar();
  TwoApprovedGasReadings();
  auto first = Teste();
  ASSERT_EQ(SalvaResultados(first), 1u);
  const int writes = FailEachWrite([](const DataPacket& index) { EXPECT_EQ(index.RowCount(), 1u); });
  EXPECT_EQ(writes, 9);  // four templates, four test files, the index
}

TEST_F(FailingSaveTest, AContinuousSaveThatFailsLeavesNoRecordOnAHalfWrittenFolder) {
  GasCar();
  TwoApprovedGasReadings();
  auto official = Teste();
  ASSERT_EQ(SalvaResultados(official), 1u);
  GasCar(TTipoTeste::Continuo);
  auto continuous = Teste();
  ASSERT_EQ(SalvaResultados(continuous), 0u);
  ASSERT_EQ(Load("indice.xml").RowCount(), 2u);
  const int writes = FailEachWrite([](const DataPacket& index) {
    EXPECT_EQ(index.RowsWhere(index.FieldIndex("cod"), int64_t{1}).size(), 1u);  // the official test stays
  });
  EXPECT_EQ(writes, 10);  // the index without record 0, four templates, four files, the index
}

// The index's rename done and its folder's flush failed: the test is saved and indexed, so the
// save succeeds, the result is shown, and the operator is warned of the flush.
TEST_F(ResultFilesTest, AnIndexWhoseFolderFlushFailsAfterItsRenameIsASavedTestWithAWarning) {
  GasCar();
  TwoApprovedGasReadings();
  auto first = Teste();
  ASSERT_EQ(SalvaResultados(first), 1u);
  shown.clear();
  bool indexRenamed = false;
  fs::SetWriteFaultHookForTests([&](fs::WriteStep step, const std::string& path) {
    if (step == fs::WriteStep::Rename) indexRenamed = path.ends_with("/indice.xml");
    return !(step == fs::WriteStep::SyncFolder && indexRenamed);
  });
  auto teste = Teste();
  teste.agora += 1;
  uint32_t code = 0;
  EXPECT_NO_THROW(code = SalvaResultados(teste));
  fs::SetWriteFaultHookForTests(nullptr);
  EXPECT_EQ(code, 2u);
  EXPECT_EQ(shown, std::vector<uint32_t>{2});
  EXPECT_EQ(geral.Resultado, TResultadoTeste::resFinalizado);
  EXPECT_TRUE(integrity::VerificaCK(Native("indice.xml"), 2));
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].rfind("<msgGravacaoNaoConfirmada>\r", 0), 0u) << avisos[0];
  EXPECT_NE(avisos[0].find("indice.xml"), std::string::npos) << avisos[0];
}

// An official save interrupted at every file operation it makes, by a failure and by the end of
// the process (a child that dies just before the operation). After the next start the store holds
// the index as it was, or the index with the new test and its whole folder; a folder the index does
// not name is gone, unless it holds the complete test, which is kept.
class InterruptedSaveTest : public FailingSaveTest {
 protected:
  void SetUp() override {
    FailingSaveTest::SetUp();
    GasCar();
    TwoApprovedGasReadings();
    auto first = Teste();
    ASSERT_EQ(SalvaResultados(first), 1u);
    CopyTree(Native(""), dir / "loja-inicial");
    operations = CountFileOperations([&] { Save(); });
    ASSERT_GT(operations, 30);
    for (const auto& e : std::filesystem::directory_iterator(NewFolder())) {
      const DataPacket p = datapacket::LoadDataPacket(e.path().string());
      wholeFolder[e.path().filename().string()] = p.RowsWhere(p.FieldIndex("cod"), int64_t{2}).size();
    }
    ASSERT_EQ(wholeFolder.size(), 4u);
    ResetStore();
  }
  void ResetStore() {
    std::filesystem::remove_all(Native(""));
    CopyTree(dir / "loja-inicial", Native(""));
  }
  void Save() {
    auto teste = Teste();
    teste.agora += 1;  // the next day: a folder of its own
    SalvaResultados(teste);
  }
  std::string NewFolder() {
    std::string tail = results::PastaTesteOficial("ABC1234", Teste().agora + 1);
    for (char& c : tail) c = c == '\\' ? '/' : c;
    return Native(tail);
  }
  std::vector<std::string> Restart() const {
    return recuperacao::RecuperaNaPartida({root, root + "\\data\\Resultados", dir / "backup"}).lines;
  }
  // True when the new test is in the index.
  bool ExpectWholeOrUntouched() {
    const DataPacket index = Load("indice.xml");
    ExpectIndexConsistent(index);
    EXPECT_TRUE(index.RowCount() == 1 || index.RowCount() == 2) << index.RowCount();
    if (index.RowCount() == 1 && std::filesystem::exists(NewFolder())) {
      // Kept by the recovery: every file of the whole save, with as many records of the test.
      for (const auto& [arquivo, registros] : wholeFolder) {
        SCOPED_TRACE(arquivo);
        if (!std::filesystem::exists(NewFolder() + "/" + arquivo)) {
          ADD_FAILURE() << "missing";
          continue;
        }
        const DataPacket p = datapacket::LoadDataPacket(NewFolder() + "/" + arquivo);
        EXPECT_EQ(p.RowsWhere(p.FieldIndex("cod"), int64_t{2}).size(), registros);
      }
    }
    for (const auto& [path, content] : SnapshotTree(Native(""))) EXPECT_EQ(path.find(".tmp-"), std::string::npos) << path;
    return index.RowCount() == 2;
  }
  int operations = 0;
  std::map<std::string, size_t> wholeFolder;  // the files of a whole save and their records of the test
};

// A failure before the index holds the new record fails the save; one after it (the index's folder
// flush) leaves a saved, indexed and shown test, with a warning to the operator.
TEST_F(InterruptedSaveTest, AFailureAtAnyOperationIsReportedAndTheNextStartLeavesAWholeStore) {
  int warned = 0;
  for (int n = 1; n <= operations; ++n) {
    ResetStore();
    bool thrown = false;
    shown.clear();
    avisos.clear();
    const auto failure = RunFailingAt(n, [&] {
      try {
        Save();
      } catch (const datapacket::DataPacketError&) {
        thrown = true;
      }
    });
    SCOPED_TRACE(::testing::Message() << "operation " << n << " (" << StepName(failure.step) << " " << failure.path << ")");
    ASSERT_TRUE(failure.reached);
    const bool indexed = Load("indice.xml").RowCount() == 2;
    if (indexed) {
      EXPECT_FALSE(thrown) << "a test that is saved and indexed is a success";
      EXPECT_EQ(shown, std::vector<uint32_t>{2});
      ASSERT_EQ(avisos.size(), 1u) << "every operation of a save is needed for it to last";
      EXPECT_EQ(avisos[0].rfind("<msgGravacaoNaoConfirmada>\r", 0), 0u) << avisos[0];
      ++warned;
    } else {
      EXPECT_TRUE(thrown) << "every operation of a save is needed for it to last";
      EXPECT_TRUE(shown.empty());
    }
    Restart();
    EXPECT_EQ(ExpectWholeOrUntouched(), indexed);
  }
  EXPECT_EQ(warned, 1);  // the flush of the store's folder after the index's rename
}

TEST_F(InterruptedSaveTest, AKillAtAnyOperationLeavesTheStoreUntouchedOrWhollySavedAfterTheNextStart) {
  int untouched = 0, kept = 0, saved = 0;
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE(::testing::Message() << "killed before operation " << n);
    ResetStore();
    ASSERT_TRUE(RunKilledAt(n, [&] { Save(); }));
    Restart();
    if (ExpectWholeOrUntouched()) {
      ++saved;
    } else {
      (std::filesystem::exists(NewFolder()) ? kept : untouched) += 1;
    }
  }
  EXPECT_GT(untouched, 0);
  EXPECT_GT(kept, 0);  // killed after the test's files, before the index
  EXPECT_GT(saved, 0);
}

}  // namespace
}  // namespace fumetra::testing

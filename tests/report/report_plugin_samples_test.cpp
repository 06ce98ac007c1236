// Reports of tests that the real plug-ins stored: each sample regulation's plug-in runs an official
// test from a scenario (through the station's binder, on the fast installation), and the report
// window shows what it stored. Every judged value and stored limit of every reading, every
// inspection answer stored, the verdict and the report number are on the sheet, and nothing is printed
// over anything else, whatever generation of the framework wrote the files and whatever
// template folder it named. A continuous gas test of a diesel-category vehicle, saved on request,
// prints its gases too.
#include <gtest/gtest.h>

#include <QApplication>
#include <sstream>
#include <string>
#include <vector>

#include "config/conf_geral.h"
#include "datapacket/packet_reader.h"
#include "fs/file_io.h"
#include "folha_renderizada.h"
#include "ini/ini_file.h"
#include "log/log.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"
#include "pdf_texto.h"
#include "plugin_run.h"
#include "report/pasta_relatorio.h"
#include "runtime/runtime.h"
#include "scenario.h"
#include "scenario_player.h"
#include "support/fast_installation.h"
#include "support/temp_tree.h"
#include "../station_ui/qt_app.h"

namespace fumetra::testing {
namespace {

using datapacket::DataPacket;

struct TEnsaioPlugin {
  std::string nome;
  std::string norma;
  std::string cenario;  // tests/normframework/scenarios
  bool opacimetro;
  std::string tipoVeic;  // the vehicle type stored and printed (none for a diesel vehicle)
  int64_t cod = 1;       // 0: a continuous test saved on request
};

void PrintTo(const TEnsaioPlugin& ensaio, std::ostream* saida) { *saida << ensaio.nome; }

const std::vector<TEnsaioPlugin> kEnsaios = {
    {"Cendoro_carro", "Cendoro", "cendoro_carro_aprovado.scn", false, "Automóvel"},  // two exhausts, two fuels
    {"Cendoro_moto", "Cendoro", "cendoro_moto_repete.scn", false, "Motocicleta"},
    {"Cendoro_diesel", "Cendoro", "cendoro_diesel_aprovado.scn", true, ""},
    // The gas analyser measured a diesel-category vehicle: the car's continuous sheet.
    {"Cendoro_continuo_gases_diesel", "Cendoro", "continuo_gases_diesel.scn", false, "", 0},
    {"Arvelo_carro", "Arvelo", "arvelo_carro_aprovado.scn", false, "Automóvel"},
    {"Bracela_carro", "Bracela", "bracela_carro_aprovado.scn", false, "Automóvel"},
    {"Bracela_diesel", "Bracela", "bracela_diesel_aprovado.scn", true, ""},
    {"Dumeli_carro", "Dumeli", "dumeli_carro_aprovado.scn", false, "Automóvel"},
    {"Dumeli_moto", "Dumeli", "dumeli_moto_reprovado.scn", false, "Motocicleta"},
    {"Dumeli_diesel", "Dumeli", "dumeli_diesel_aprovado.scn", true, ""},
    {"Esparo_carro", "Esparo", "dumeli_carro_aprovado.scn", false, "Automóvel"},
    {"Galvio_carro", "Galvio", "dumeli_carro_aprovado.scn", false, "Automóvel"},
    // Its crankcase decontamination lasts a fixed 30 s on the real clock, whatever the limits say.
    {"Fiorane_carro", "Fiorane", "dumeli_carro_aprovado.scn", false, "Automóvel"},
};

// The stored values the sheet must show, with two decimals; those of `comTraco` show a dash when 0
// (unchecked limits, NOx not measured).
const std::vector<std::string> kGases = {"hc", "co", "co2", "o2", "nox", "hcc", "coc", "dil", "fdil", "lambda"};
const std::vector<std::string> kLimitesGases = {"hcc_lim", "coc_lim",     "hc_lim",      "co_lim",     "o2_lim",
                                                "fdil_lim", "dil_lim",    "dil_lim_min", "dil_lim_max", "nox_lim_min",
                                                "nox_lim_max", "lambda_lim"};
const std::vector<std::string> kOpacidade = {"opac_media", "var_obtida", "opac_lim", "var_lim", "acel_lim"};

bool ComTraco(const std::string& campo) {
  return (campo.find("_lim") != std::string::npos && campo != "opac_lim" && campo != "var_lim") ||
         campo.ends_with("_nox");
}

std::vector<std::string> CamposMostrados(bool opacimetro) {
  std::vector<std::string> campos;
  if (opacimetro) {
    campos = kOpacidade;
    for (int n = 1; n <= 20; ++n) {
      campos.push_back("opac_" + std::to_string(n));
      campos.push_back("acel_" + std::to_string(n));
    }
    return campos;
  }
  for (const std::string& gas : kGases) {
    campos.push_back("ml_" + gas);
    campos.push_back("ma_" + gas);
  }
  campos.insert(campos.end(), kLimitesGases.begin(), kLimitesGases.end());
  return campos;
}

// Whether the sheet prints the label with nothing after it: on the label's line, the next text (if
// any) stands a column away, not one blank away as a value would.
bool RotuloSemValor(const std::string& textoDaFolha, const std::string& rotulo) {
  std::istringstream linhas(textoDaFolha);
  for (std::string linha; std::getline(linhas, linha);) {
    const size_t p = linha.find(rotulo);
    if (p == std::string::npos) continue;
    const size_t seguinte = linha.find_first_not_of(' ', p + rotulo.size());
    return seguinte == std::string::npos || seguinte >= p + rotulo.size() + 2;
  }
  return false;
}

class ReportPluginSamples : public ::testing::TestWithParam<TEnsaioPlugin> {
 protected:
  static void SetUpTestSuite() { GaranteAplicacaoQt(); }
};

TEST_P(ReportPluginSamples, TheSheetShowsWhatThePlugInStored) {
  const TEnsaioPlugin& ensaio = GetParam();
  TempDir dir;
  const std::string raiz = CopiaInstalacao(dir, true);
  ShortenTimes(raiz, 50);
  const ini::IniFile opcoes(paths::ResolveIn(raiz, "\\data\\conf\\res_opcoes.ini"));
  ASSERT_TRUE(opcoes.WriteString("norma", "diretorio_relativo", "\\data\\Normas\\" + ensaio.norma));
  ASSERT_TRUE(opcoes.WriteInteger("Geral", "Equipamento", ensaio.opacimetro ? 2 : 1));

  // The official test, run by the regulation's own plug-in.
  testhost::TErroCenario erro;
  const std::optional<std::string> texto =
      fs::ReadWholeFile(std::string(FUMETRA_SOURCE_DIR) + "/tests/normframework/scenarios/" + ensaio.cenario);
  ASSERT_TRUE(texto.has_value());
  const std::optional<testhost::TCenario> cenario = testhost::LeCenario(*texto, erro);
  ASSERT_TRUE(cenario.has_value()) << erro.Linha << ": " << erro.Texto;
  testhost::TReprodutor reprodutor(*cenario, raiz, runtime::Current());
  const testhost::TExecucaoPlugin execucao = testhost::ExecutaPlugin(raiz, reprodutor);
  ASSERT_TRUE(execucao.executou) << execucao.erro;

  config::TConfGeral& conf = config::TConfGeral::GI();
  conf.SetDirInstalacao(raiz);
  conf.ReadConf();
  services::TLog::GetInstance().SetArquivoLog(dir / "log.ini");
  const DataPacket indice = datapacket::LoadDataPacket(conf.DirResultados() + "\\indice.xml");
  const std::vector<size_t> registro = indice.RowsWhere(indice.FieldIndex("cod"), ensaio.cod);
  ASSERT_EQ(registro.size(), 1u) << reprodutor.Transcricao(false);
  const auto geral = [&](const char* campo) { return indice.Text(registro[0], indice.FieldIndex(campo)); };
  const std::optional<int64_t> tipoTeste = indice.Integer(registro[0], indice.FieldIndex("tipo_teste"));
  ASSERT_TRUE(tipoTeste.has_value());
  const bool oficial = *tipoTeste == services::relatorio::kTesteOficial;
  const std::optional<std::string> pasta =
      services::relatorio::GetDirTeste(conf.DirResultados(), *tipoTeste, geral("placa"), geral("data"));
  ASSERT_TRUE(pasta.has_value());

  const std::string pdf = PdfDaJanela(*pasta, ensaio.cod, "plugin_" + ensaio.nome);
  ASSERT_FALSE(pdf.empty()) << ReadText(dir / "log.ini");
  const TFolha folha = LeFolha(pdf);

  std::vector<std::string> textos = {geral("placa"), geral("resultado")};
  if (oficial) textos.push_back("Relatório nº " + std::to_string(ensaio.cod));
  // The vehicle's fuel and type, as labelled on the sheet; a diesel vehicle's fuel names it, and
  // its type is printed empty.
  EXPECT_FALSE(geral("combust").empty());
  textos.push_back("Combustível: " + geral("combust"));
  EXPECT_EQ(geral("tipo_veic"), ensaio.tipoVeic);
  if (ensaio.tipoVeic.empty()) {
    EXPECT_TRUE(RotuloSemValor(TextoPdf(pdf), "Tipo:")) << TextoPdf(pdf);
  } else {
    textos.push_back("Tipo: " + ensaio.tipoVeic);
  }
  const DataPacket inspecao = datapacket::LoadDataPacket(*pasta + "\\inspecao.xml");
  for (const size_t r : inspecao.RowsWhere(inspecao.FieldIndex("cod"), ensaio.cod)) {
    textos.push_back(inspecao.Text(r, inspecao.FieldIndex("desc")));
  }
  for (const std::string& t : textos) {
    EXPECT_NE(folha.juntas.find(SemEspacos(t)), std::string::npos) << "falta o texto " << t;
  }

  const DataPacket leituras = datapacket::LoadDataPacket(*pasta + "\\leituras.xml");
  const std::vector<size_t> linhas = leituras.RowsWhere(leituras.FieldIndex("cod"), ensaio.cod);
  ASSERT_FALSE(linhas.empty());
  size_t valores = 0;
  for (const size_t r : linhas) {
    EXPECT_NE(folha.juntas.find(SemEspacos(leituras.Text(r, leituras.FieldIndex("resultado")))), std::string::npos);
    for (const std::string& campo : CamposMostrados(ensaio.opacimetro)) {
      const std::optional<size_t> indiceCampo = leituras.FindField(campo);
      if (!indiceCampo) continue;
      const std::optional<double> valor = leituras.Real(r, *indiceCampo);
      if (!valor) continue;
      const std::string esperado = *valor == 0 && ComTraco(campo) ? "—" : numbers::FormatFixed(*valor, 2);
      EXPECT_TRUE(folha.palavras.count(esperado)) << "falta " << campo << " = " << esperado;
      ++valores;
    }
  }
  EXPECT_GT(valores, 8u);
}

INSTANTIATE_TEST_SUITE_P(Regulamentos, ReportPluginSamples, ::testing::ValuesIn(kEnsaios),
                         [](const ::testing::TestParamInfo<TEnsaioPlugin>& info) { return info.param.nome; });

}  // namespace
}  // namespace fumetra::testing

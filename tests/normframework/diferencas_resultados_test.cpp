// The framework generations' differences in the result files a test leaves: the templates, the
// readings' engine speeds, the information text and record, the layout and the file of the
// average over exhausts. Each row saves the same test in-process under the newest generation and
// under the one that differs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "datapacket/packet_reader.h"
#include "diferenca_geracao.h"
#include "geracoes/arvelo/geracao_arvelo.h"
#include "geracoes/bracela/geracao_bracela.h"
#include "geracoes/dumeli/geracao_dumeli.h"
#include "resultado_salvo.h"

namespace fumetra::testing {
namespace {

using domain::TResultado;
using normframework::TGeracaoArvelo;
using normframework::TGeracaoBracela;
using normframework::TGeracaoDumeli;
using normframework::TTipoRotacao;
using normframework::testing::ArquivoResultado;
using normframework::testing::Campo;
using normframework::testing::PastasDeTestes;

// A field of the saved test's first record in one of its files; "<no test>" when nothing was saved.
std::string CampoDoTeste(TEnsaioEmProcesso& e, const std::string& arquivo, const std::string& campo) {
  const std::vector<std::string> pastas = PastasDeTestes(e.Instalacao());
  if (pastas.empty()) return "<no test>";
  return Campo(e.Instalacao(), pastas.front() + "\\" + arquivo, 1, campo);
}

auto CampoSalvo(const std::string& arquivo, const std::string& campo) {
  return [arquivo, campo](TEnsaioEmProcesso& e, TResultado) { return CampoDoTeste(e, arquivo, campo); };
}

// Which of the pieces the saved test's information text (with the texts of these keys marked)
// holds, each as 0 or 1.
auto Informacoes(std::vector<std::string> pecas) {
  return [pecas](TEnsaioEmProcesso& e, TResultado) {
    const std::string info = ComChaves(e.Norma(), CampoDoTeste(e, "info.xml", "info"),
                                       {"msgML", "msgRpmForaFaixa", "msgMLRef", "msgVariacaoML"});
    std::string texto;
    for (const std::string& peca : pecas) texto += std::to_string(info.find(peca) != std::string::npos);
    return texto;
  };
}

// The idle measurement of the reading for Tempo ms, then the save.
std::string MedeESalva(TNormaEnsaio& n, uint32_t tempo) {
  n.NovaLeituraOficial();
  n.ExecutaEnsaio(TTipoRotacao::rML, tempo, 600000);
  n.SalvaResultados();
  return std::string();
}

std::string SalvaSemMedir(TNormaEnsaio& n) {
  n.NovaLeituraOficial();
  n.SalvaResultados();
  return std::string();
}

std::string FalhaDeRpmESalva(TNormaEnsaio& n) {
  n.NovaLeituraOficial();
  uint32_t contador = 0;
  bool valida = true;
  n.ChecaRpm(1500, TTipoRotacao::rML, contador, valida);
  n.SalvaResultados();
  return std::string();
}

std::string ComExtrasESalva(TNormaEnsaio& n) {
  n.NovaLeituraOficial();
  n.LeituraCorrente()->FPurgaCancelada = true;
  n.SetValorCampoAddDebug("debug");
  n.SalvaResultados();
  return std::string();
}

// Which lines info.xml's extra block has besides the station's five.
std::string LinhasExtra(TEnsaioEmProcesso& e, TResultado) {
  const std::string extra = CampoDoTeste(e, "info.xml", "extra");
  std::string linhas;
  if (extra.find("Dll: ") != std::string::npos) linhas += "Dll ";
  if (extra.find("debug<br>") != std::string::npos) linhas += "debug ";
  if (extra.find("Purga Cancelada na Leitura: 1<br>") != std::string::npos) linhas += "purge ";
  return linhas;
}

// The category folder at the end of the saved test's layout, with its separators.
std::string PastaDoLayout(TEnsaioEmProcesso& e, TResultado) {
  const std::string layout = CampoDoTeste(e, "geral.xml", "layout");
  return layout.substr(layout.rfind('\\', layout.size() - 2));
}

std::string Texto(const std::string& caminho) {
  std::ifstream arquivo(caminho);
  std::stringstream texto;
  texto << arquivo.rdbuf();
  return texto.str();
}

const TDiferenca kDiferencasResultados[] = {
    {"MiddleReadingsFileWritesNoSpeedWithoutCapture",
     Com<TGeracaoBracela>,
     {},
     std::string("reading 0 rpm=850") + kLimpo,
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       uint32_t tempo = 5000;
       n.ExecutaEnsaio(TTipoRotacao::rML, tempo, 600000);
       n.SetRpmEnabled(false);
       n.SalvaResultados();
       return std::string();
     },
     "850",
     "0",
     CampoSalvo("leituras.xml", "ml_rpm")},
    {"OldestReadingsFileWritesTheSpeedMeasuredWithTheGases", Com<TGeracaoDumeli>, Carro({"EnsaioML.Tentativas=1"}),
     std::string("reading 0 rpm=850") + kCOAlto + "reading 10000 rpm=1100" + kCOAlto + "reading 12000 rpm=850" +
         kCOAlto,
     [](TNormaEnsaio& n) { return MedeESalva(n, 30000); }, "1100", "850", CampoSalvo("leituras.xml", "ml_rpm")},
    {"MiddleWritesNoFileOfTheAverageOverExhausts", Com<TGeracaoBracela>,
     [](TEnsaioEmProcesso& e) { e.Veiculo("", 0, 2); }, std::string("reading 0 rpm=850") + kLimpo,
     [](TNormaEnsaio& n) {
       n.SetLimitesOfMediaEscap(true);
       n.NovaLeituraOficial();
       n.SalvaResultados();
       return std::string();
     },
     "1", "0",
     [](TEnsaioEmProcesso& e, TResultado) {
       const std::vector<std::string> pastas = PastasDeTestes(e.Instalacao());
       if (pastas.empty()) return std::string("<no test>");
       return std::to_string(std::filesystem::exists(ArquivoResultado(e.Instalacao(), pastas.front() + "\\leituras_media.xml")));
     }},
    {"OlderTemplatesComeFromTheInstallationAlone", Com<TGeracaoBracela>,
     [](TEnsaioEmProcesso& e) {
       // The regulation's own templates, whose geral.xml has one more field.
       const std::string instalacao = e.Instalacao() + "/data/conf/modelos_rel/";
       const std::string propria = e.Instalacao() + "/data/Normas/Cendoro/modelos_rel/";
       std::filesystem::create_directories(propria);
       for (const char* arquivo : {"info.xml", "inspecao.xml", "leituras_k7.xml", "leituras_opa.xml"}) {
         std::filesystem::copy_file(instalacao + arquivo, propria + arquivo);
       }
       std::string geral = Texto(instalacao + "geral.xml");
       geral.replace(geral.find("<FIELDS>") + 8, 0, "\n<FIELD attrname=\"modelo_proprio\" fieldtype=\"i4\"/>");
       std::ofstream(propria + "geral.xml") << geral;
     },
     "", SalvaSemMedir, "own", "installation",
     [](TEnsaioEmProcesso& e, TResultado) {
       const std::vector<std::string> pastas = PastasDeTestes(e.Instalacao());
       if (pastas.empty()) return std::string("<no test>");
       const datapacket::DataPacket geral =
           datapacket::LoadDataPacket(ArquivoResultado(e.Instalacao(), pastas.front() + "\\geral.xml"));
       for (const auto& campo : geral.Fields()) {
         if (campo.name == "modelo_proprio") return std::string("own");
       }
       return std::string("installation");
     }},
    {"MiddleLayoutHasTheCarAndMotorcycleFoldersOnly", Com<TGeracaoBracela>,
     [](TEnsaioEmProcesso& e) {
       e.Limites("Utilitario", LimitesGeralCarro(), TabelaCarro());
       e.Veiculo("", 3);
     },
     "", SalvaSemMedir, "\\Utilitario\\", "\\Moto\\", PastaDoLayout},
    // A diesel-category vehicle measured with the gas analyser: the newest takes the car's sheets,
    // the middle the motorcycle's; neither the opacimeter's, which print no gas.
    {"MiddleLayoutOfADieselCategoryGasTestIsTheMotorcycles", Com<TGeracaoBracela>,
     [](TEnsaioEmProcesso& e) { e.Veiculo("", 2); }, "", SalvaSemMedir, "\\Carro\\", "\\Moto\\", PastaDoLayout},
    {"MiddleInfoHasTheStationsLinesAlone",
     Com<TGeracaoBracela>,
     {},
     "",
     ComExtrasESalva,
     "Dll debug purge ",
     "",
     LinhasExtra},
    {"ArveloInfoKeepsTheCancelledPurgesOnly",
     Com<TGeracaoArvelo>,
     {},
     "",
     ComExtrasESalva,
     "Dll debug purge ",
     "purge ",
     LinhasExtra},
    {"MiddleInformationNamesTheTestsSpeedFailure",
     Com<TGeracaoBracela>,
     {},
     "",
     FalhaDeRpmESalva,
     "0",
     "1",
     Informacoes({"<msgML>: <msgRpmForaFaixa>\r\n"})},
    {"ArveloInformationNamesTheTestsSpeedFailure",
     Com<TGeracaoArvelo>,
     {},
     "",
     FalhaDeRpmESalva,
     "0",
     "1",
     Informacoes({"<msgML>: <msgRpmForaFaixa>\r\n"})},
    // The newest generation writes the reading's failure text; the oldest, the test's failure with the
    // registered idle speed (none was captured) and the spread of the idle speeds seen.
    {"OldestInformationNamesTheSpeedFailureWithItsReferences",
     Com<TGeracaoDumeli>,
     {},
     "",
     FalhaDeRpmESalva,
     "Escapamento: 1 / Combustível: Gasolina-> Marcha lenta: 1500 rpm\r\n",
     "<msgRpmForaFaixa> <msgMLRef> (0) / <msgVariacaoML> (0 - 0)\r\n",
     [](TEnsaioEmProcesso& e, TResultado) {
       return ComChaves(e.Norma(), CampoDoTeste(e, "info.xml", "info"), {"msgRpmForaFaixa", "msgMLRef", "msgVariacaoML"});
     }},
    {"OldestInformationHasNoAdditionalText",
     Com<TGeracaoDumeli>,
     {},
     "",
     [](TNormaEnsaio& n) {
       n.NovaLeituraOficial();
       n.SetValorCampoAdd1("extra");
       n.SalvaResultados();
       return std::string();
     },
     "1",
     "0",
     Informacoes({"extra\r\n"})},
};

class DiferencasResultados : public TTabelaDiferencas {};

TEST_P(DiferencasResultados, NewestAndOlderGenerationShowTheirOwn) { Confere(); }

INSTANTIATE_TEST_SUITE_P(Geracoes, DiferencasResultados, ::testing::ValuesIn(kDiferencasResultados), NomeDaLinha);

}  // namespace
}  // namespace fumetra::testing

// The sample installation's report templates against what they report on. Every template folder
// (each regulation's category folders and their sub-folders, and the simple tests' folders):
// every configuration and layout reads, every field a layout shows exists in the result file it is
// bound to, every variable it shows is declared and every label has its three translations. Every
// field that a regulation's limits judge, and every stored limit of it, is on that regulation's
// official layout, with every acceleration up to the most the regulation records; a limit never
// shows a bare 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "datapacket/packet_reader.h"
#include "ini/ini_file.h"
#include "numbers/number_format.h"
#include "report/config_rel.h"
#include "report/layout/layout_parser.h"
#include "report/pasta_relatorio.h"
#include "support/temp_tree.h"
#include "text/case_fold.h"

namespace fumetra::testing {
namespace {

using namespace fumetra::services::relatorio;
namespace stdfs = std::filesystem;

struct PastaModelos {
  std::string pasta;      // below the stage
  std::string norma;      // "" for the simple tests' folders
  std::string categoria;  // the category folder ("Carro", "Diesel"...)
  bool opacimetro;        // which readings template the test folder holds
  bool semDiluicao;       // the folder of cars whose dilution the regulation does not judge
};

// Every folder of the stage that holds a config_rel.xml, as the station would find it.
std::vector<PastaModelos> Pastas() {
  std::vector<PastaModelos> pastas = {{"k7/data/cont_simples", "", "", false, false},
                                      {"opa/data/cont_simples", "", "", true, false}};
  const stdfs::path normas = StageDir() + "/data/Normas";
  for (const auto& norma : stdfs::directory_iterator(normas)) {
    for (const auto& entrada : stdfs::recursive_directory_iterator(norma.path())) {
      if (entrada.path().filename() != std::string(kConfigRel)) continue;
      const stdfs::path relativa = stdfs::relative(entrada.path().parent_path(), normas);
      const std::string categoria = (*std::next(relativa.begin())).string();
      pastas.push_back({"data/Normas/" + relativa.generic_string(), norma.path().filename().string(), categoria,
                        categoria == "Diesel", relativa.filename() == "modelo_rel_no_dil"});
    }
  }
  return pastas;
}

bool Existe(const std::string& relativa) { return stdfs::is_regular_file(StageDir() + "/" + relativa); }

// The result-file template each test folder's file is copied from.
std::string ModeloDoArquivo(const std::string& arquivo, bool opacimetro) {
  const std::string nome = text::FoldCase(arquivo);
  if (nome == "leituras.xml") return opacimetro ? "leituras_opa.xml" : "leituras_k7.xml";
  return nome;
}

void Textos(const std::vector<TBanda>& bandas, std::vector<const TObjeto*>& textos) {
  for (const TBanda& banda : bandas) {
    for (const TObjeto& objeto : banda.objetos) {
      if (objeto.tipo == TTipoObjeto::Texto) textos.push_back(&objeto);
    }
    Textos(banda.filhas, textos);
  }
}

std::vector<const TObjeto*> Textos(const TLayoutRelatorio& layout) {
  std::vector<const TObjeto*> textos;
  Textos(layout.bandas, textos);
  return textos;
}

// "Leituras.ml_hcc" for every data-set field a text names; variables by their name.
struct Referencias {
  std::set<std::string> campos;
  std::set<std::string> variaveis;
};

Referencias ReferenciasDe(const std::string& texto) {
  static const std::regex expressao(R"(\[([^\]]*)\])");
  Referencias r;
  for (auto it = std::sregex_iterator(texto.begin(), texto.end(), expressao); it != std::sregex_iterator(); ++it) {
    const std::string conteudo = (*it)[1];
    if (conteudo == "Page#" || conteudo == "TotalPages#") continue;
    const size_t ponto = conteudo.find(".\"");
    if (ponto == std::string::npos) {
      r.variaveis.insert(conteudo);
      continue;
    }
    std::string dataSet = conteudo.substr(0, ponto);
    if (const size_t sufixo = dataSet.rfind("_FastDataSet"); sufixo != std::string::npos) dataSet.resize(sufixo);
    r.campos.insert(dataSet + "." + conteudo.substr(ponto + 2, conteudo.size() - ponto - 3));
  }
  return r;
}

Referencias ReferenciasDe(const TLayoutRelatorio& layout) {
  Referencias todas;
  for (const TObjeto* texto : Textos(layout)) {
    const Referencias r = ReferenciasDe(texto->texto);
    todas.campos.insert(r.campos.begin(), r.campos.end());
    todas.variaveis.insert(r.variaveis.begin(), r.variaveis.end());
  }
  return todas;
}

TEST(SampleTemplatesTest, LayoutsShowOnlyWhatTheirFilesAndVariablesHold) {
  const std::string modelosRel = StageDir() + "/data/conf/modelos_rel/";
  const std::set<std::string> variaveisEstacao = {"ofic_nome",   "ofic_end", "ofic_info",  "equip_dados",
                                                  "informacoes", "software", "alimentacao"};
  const std::vector<PastaModelos> pastas = Pastas();
  ASSERT_GT(pastas.size(), 20u);
  for (const PastaModelos& p : pastas) {
    SCOPED_TRACE(p.pasta);
    const std::string pasta = StageDir() + "/" + p.pasta + "/";
    const std::optional<TConfigRel> config = LeConfigRel(pasta + std::string(kConfigRel));
    ASSERT_TRUE(config.has_value());
    EXPECT_TRUE(config->entradasIncompletas.empty());

    std::set<std::string> rotulos;
    for (const char* idioma : {"PT", "EN", "ES"}) {
      const TTraducoes traducoes = LeTraducoes(pasta + std::string(kConfigRelTrad), idioma);
      std::set<std::string> nomes;
      for (const auto& [nome, texto] : traducoes) {
        EXPECT_FALSE(texto.empty()) << nome << " " << idioma;
        nomes.insert(nome);
      }
      if (rotulos.empty()) rotulos = nomes;
      EXPECT_EQ(nomes, rotulos) << idioma;
    }

    std::map<std::string, datapacket::DataPacket> modelos;
    for (const TEntradaDataSet& entrada : config->dataSets) {
      modelos.emplace(entrada.name, datapacket::LoadDataPacket(modelosRel + ModeloDoArquivo(entrada.file, p.opacimetro)));
    }
    int layouts = 0;
    for (const int64_t tipo : {kTesteOficial, kTesteContinuo, kTesteSimples}) {
      const std::string arquivo = pasta + std::string(ArquivoLayoutRelatorio(tipo));
      if (!stdfs::exists(arquivo)) continue;
      ++layouts;
      const TLayoutRelatorio layout = LeLayout(arquivo);
      const std::set<std::string> declaradas(layout.variaveis.begin(), layout.variaveis.end());
      for (const std::string& nome : declaradas) {
        EXPECT_TRUE(variaveisEstacao.count(nome) || rotulos.count(nome)) << "sem valor: " << nome;
      }
      const Referencias r = ReferenciasDe(layout);
      EXPECT_FALSE(r.campos.empty());
      for (const std::string& variavel : r.variaveis) EXPECT_TRUE(declaradas.count(variavel)) << "não declarada: " << variavel;
      for (const std::string& campo : r.campos) {
        const std::string dataSet = campo.substr(0, campo.find('.'));
        const auto modelo = modelos.find(dataSet);
        ASSERT_NE(modelo, modelos.end()) << "data set desconhecido: " << campo;
        EXPECT_TRUE(modelo->second.FindField(campo.substr(campo.find('.') + 1)).has_value()) << campo;
      }
    }
    EXPECT_GT(layouts, 0);
  }
}

// Every category folder an official test can name holds the official and the continuous layout.
TEST(SampleTemplatesTest, EveryCategoryWithLimitsHasItsOfficialAndContinuousLayouts) {
  for (const PastaModelos& p : Pastas()) {
    if (p.norma.empty()) continue;
    SCOPED_TRACE(p.pasta);
    if (p.semDiluicao) {
      EXPECT_TRUE(Existe(p.pasta + "/modelo_rel_01.fr3"));
      continue;
    }
    EXPECT_TRUE(Existe(p.pasta + "/relatorio_continuo_completo.fr3"));
    if (Existe(p.pasta + "/Limites_Geral.ini")) {
      EXPECT_TRUE(Existe(p.pasta + "/modelo_rel_01.fr3"));
    }
  }
}

// --- what the limits judge

// The regulations whose result files store lambda and the table's dilution, NOx and lambda limits
// (the newest framework generation); the older ones judge neither NOx nor lambda.
const std::set<std::string> kGeracaoNova = {"Arvelo", "Cendoro"};

struct Julgamento {
  std::string grandeza;                // the measured value: ml_<grandeza>, ma_<grandeza>
  std::vector<std::string> limites;    // the fields that store the limit, newest generation
  std::vector<std::string> limitesAntigos;  // the same in the older generations
  bool soGeracaoNova = false;          // the older generations do not judge it
};

const std::map<std::string, Julgamento>& Julgamentos() {
  static const std::map<std::string, Julgamento> tabela = {
      {"cocmax", {"coc", {"coc_lim"}, {"coc_lim"}}},
      {"hccmax", {"hcc", {"hcc_lim"}, {"hcc_lim"}}},
      {"hcmax", {"hc", {"hc_lim"}, {"hc_lim"}}},
      {"comax", {"co", {"co_lim"}, {"co_lim"}}},
      {"o2max", {"o2", {"o2_lim"}, {"o2_lim"}}},
      {"co2min", {"co2", {}, {}}},
      {"dilmin", {"dil", {"dil_lim_min"}, {}, true}},
      {"dilmax", {"dil", {"dil_lim_max"}, {}}},
      {"diluicaomin", {"dil", {"dil_lim"}, {"dil_lim"}}},
      {"noxmin", {"nox", {"nox_lim_min"}, {}, true}},
      {"noxmax", {"nox", {"nox_lim_max"}, {}, true}},
      {"lambdamin", {"lambda", {}, {}, true}},
      {"lambdamax", {"lambda", {"lambda_lim"}, {}, true}},
  };
  return tabela;
}

bool NaoZero(const std::string& valor) {
  const std::optional<double> numero = numbers::ParseReal(valor);
  return numero && *numero != 0;
}

// The limit keys (without a _MA suffix, folded) that some section of the category's files sets
// to a value other than 0: every Limite<n> of every Limites_Comb file, and the general file's
// CO2 minimum and dilution-factor maximum (2.5 when it does not say).
std::set<std::string> ChavesJulgadas(const std::string& pasta) {
  std::set<std::string> chaves;
  for (const auto& entrada : stdfs::directory_iterator(pasta)) {
    const std::string nome = text::FoldCase(entrada.path().filename().string());
    if (!nome.starts_with("limites_comb")) continue;
    for (const auto& secao : ini::IniFile(entrada.path().string()).ReadDocument().Sections()) {
      if (!text::FoldCase(secao.name).starts_with("limite")) continue;
      for (const auto& [chave, valor] : secao.keys) {
        std::string k = text::FoldCase(chave);
        if (k.ends_with("_ma")) k.resize(k.size() - 3);
        if (Julgamentos().count(k) && NaoZero(valor)) chaves.insert(k);
      }
    }
  }
  const ini::IniFile geral(pasta + "/Limites_Geral.ini");
  if (NaoZero(geral.ReadString("LimitesGeral", "CO2Min", "0"))) chaves.insert("co2min");
  if (NaoZero(geral.ReadString("Diluicao", "FatorMax", "2,5"))) chaves.insert("fatormax");
  return chaves;
}

// The fields the official layout of a category folder must show.
std::set<std::string> CamposJulgados(const PastaModelos& p, const std::string& pastaLimites) {
  std::set<std::string> campos = {"Geral.cod", "Geral.resultado", "Leituras.resultado", "Leituras.escap",
                                  "Inspecao.desc"};
  if (p.opacimetro) {
    const int picos = ini::IniFile(pastaLimites + "/Limites_Geral.ini").ReadInteger("EnsaioOpac", "QtdMedicoesMax", 10);
    for (int n = 1; n <= picos; ++n) {
      for (const char* campo : {"opac_", "acel_", "rpm_max_", "rpm_min_", "temp_"}) {
        campos.insert("Leituras." + std::string(campo) + std::to_string(n));
      }
    }
    for (const char* campo : {"opac_media", "var_obtida", "opac_lim", "var_lim", "acel_lim", "ml_min", "ml_max",
                              "rc_min", "rc_max"}) {
      campos.insert("Leituras." + std::string(campo));
    }
    return campos;
  }
  const bool nova = kGeracaoNova.count(p.norma) > 0;
  const bool acelerada = p.categoria != "Moto";  // motorcycles are measured at idle only
  const auto grandeza = [&](const std::string& g) {
    campos.insert("Leituras.ml_" + g);
    if (acelerada) campos.insert("Leituras.ma_" + g);
  };
  for (const char* g : {"rpm", "temp", "hc", "co", "co2", "o2", "nox", "hcc", "coc", "dil", "fdil"}) grandeza(g);
  if (nova) grandeza("lambda");
  campos.insert("Leituras.combust");
  for (const std::string& chave : ChavesJulgadas(pastaLimites)) {
    if (chave == "fatormax") {
      campos.insert("Leituras.fdil_lim");
      continue;
    }
    const Julgamento& j = Julgamentos().at(chave);
    if (j.soGeracaoNova && !nova) continue;
    if (p.semDiluicao && j.grandeza == "dil") continue;  // its dilution is not judged
    for (const std::string& limite : nova ? j.limites : j.limitesAntigos) campos.insert("Leituras." + limite);
  }
  return campos;
}

TEST(SampleTemplatesTest, EachJudgedFieldAndStoredLimitIsOnItsRegulationsOfficialLayout) {
  int verificados = 0;
  for (const PastaModelos& p : Pastas()) {
    if (p.norma.empty() || !Existe(p.pasta + "/modelo_rel_01.fr3")) continue;
    SCOPED_TRACE(p.pasta);
    const std::string pastaLimites = StageDir() + "/data/Normas/" + p.norma + "/" + p.categoria;
    const Referencias r = ReferenciasDe(LeLayout(StageDir() + "/" + p.pasta + "/modelo_rel_01.fr3"));
    for (const std::string& campo : CamposJulgados(p, pastaLimites)) {
      EXPECT_TRUE(r.campos.count(campo)) << "o layout não mostra " << campo;
    }
    ++verificados;
  }
  EXPECT_GE(verificados, 18);  // 17 regulation categories and the turbo cars' folder
}

TEST(SampleTemplatesTest, AStoredLimitNeverShowsABareZero) {
  for (const PastaModelos& p : Pastas()) {
    for (const int64_t tipo : {kTesteOficial, kTesteContinuo, kTesteSimples}) {
      const std::string arquivo = StageDir() + "/" + p.pasta + "/" + std::string(ArquivoLayoutRelatorio(tipo));
      if (!stdfs::exists(arquivo)) continue;
      SCOPED_TRACE(arquivo);
      const TLayoutRelatorio layout = LeLayout(arquivo);
      for (const TObjeto* texto : Textos(layout)) {
        const Referencias r = ReferenciasDe(texto->texto);
        const bool limite = std::any_of(r.campos.begin(), r.campos.end(), [](const std::string& campo) {
          return campo.find("_lim") != std::string::npos && campo != "Leituras.opac_lim" && campo != "Leituras.var_lim";
        });
        if (limite) {
          EXPECT_TRUE(texto->textoZero.has_value()) << texto->texto;
        }
      }
    }
  }
}

}  // namespace
}  // namespace fumetra::testing

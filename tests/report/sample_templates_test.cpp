// The sample installation's report templates against their readers: every configuration and
// layout reads, every field a layout shows exists in the result file it is bound to, every
// variable it shows is declared, and every label has its three translations.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "datapacket/packet_reader.h"
#include "fs/file_io.h"
#include "paths/path_resolver.h"
#include "report/config_rel.h"
#include "report/layout/layout_parser.h"
#include "report/pasta_relatorio.h"
#include "support/temp_tree.h"
#include "text/case_fold.h"

namespace fumetra::testing {
namespace {

using namespace fumetra::services::relatorio;

struct PastaModelos {
  std::string pasta;             // below the stage
  bool opacimetro;               // which readings template the test folder holds
  std::vector<int64_t> tipos;    // the kinds of test whose layout it holds
};

const std::vector<PastaModelos> kPastas = {
    {"data/Normas/Cendoro/Carro", false, {kTesteOficial, kTesteContinuo}},
    {"data/Normas/Cendoro/Moto", false, {kTesteOficial, kTesteContinuo}},
    {"data/Normas/Cendoro/Diesel", true, {kTesteOficial, kTesteContinuo}},
    {"k7/data/cont_simples", false, {kTesteSimples}},
    {"opa/data/cont_simples", true, {kTesteSimples}},
};

// The result-file template each test folder's file is copied from.
std::string ModeloDoArquivo(const std::string& arquivo, bool opacimetro) {
  const std::string nome = text::FoldCase(arquivo);
  if (nome == "leituras.xml") return opacimetro ? "leituras_opa.xml" : "leituras_k7.xml";
  return nome;
}

void Textos(const std::vector<TBanda>& bandas, std::vector<std::string>& textos) {
  for (const TBanda& banda : bandas) {
    for (const TObjeto& objeto : banda.objetos) {
      if (objeto.tipo == TTipoObjeto::Texto) textos.push_back(objeto.texto);
    }
    Textos(banda.filhas, textos);
  }
}

TEST(SampleTemplatesTest, LayoutsShowOnlyWhatTheirFilesAndVariablesHold) {
  const std::string modelosRel = StageDir() + "/data/conf/modelos_rel/";
  const std::set<std::string> variaveisEstacao = {"ofic_nome",   "ofic_end", "ofic_info",  "equip_dados",
                                                  "informacoes", "software", "alimentacao"};
  const std::regex expressao(R"(\[([^\]]*)\])");
  for (const PastaModelos& p : kPastas) {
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

    for (const int64_t tipo : p.tipos) {
      const TLayoutRelatorio layout = LeLayout(pasta + std::string(ArquivoLayoutRelatorio(tipo)));
      const std::set<std::string> declaradas(layout.variaveis.begin(), layout.variaveis.end());
      for (const std::string& nome : declaradas) {
        EXPECT_TRUE(variaveisEstacao.count(nome) || rotulos.count(nome)) << "sem valor: " << nome;
      }
      std::vector<std::string> textos;
      Textos(layout.bandas, textos);
      EXPECT_FALSE(textos.empty());
      for (const std::string& texto : textos) {
        for (auto it = std::sregex_iterator(texto.begin(), texto.end(), expressao); it != std::sregex_iterator(); ++it) {
          const std::string conteudo = (*it)[1];
          if (conteudo == "Page#" || conteudo == "TotalPages#") continue;
          const size_t ponto = conteudo.find(".\"");
          if (ponto == std::string::npos) {
            EXPECT_TRUE(declaradas.count(conteudo)) << "variável não declarada: " << conteudo;
            continue;
          }
          const std::string dataSet = conteudo.substr(0, ponto);
          const std::string campo = conteudo.substr(ponto + 2, conteudo.size() - ponto - 3);
          const auto entrada = std::find_if(config->dataSets.begin(), config->dataSets.end(), [&](const TEntradaDataSet& e) {
            return e.name + "_FastDataSet" == dataSet;
          });
          ASSERT_NE(entrada, config->dataSets.end()) << "data set desconhecido: " << dataSet;
          const datapacket::DataPacket modelo =
              datapacket::LoadDataPacket(modelosRel + ModeloDoArquivo(entrada->file, p.opacimetro));
          EXPECT_TRUE(modelo.FindField(campo).has_value()) << dataSet << "." << campo;
        }
      }
    }
  }
}

}  // namespace
}  // namespace fumetra::testing

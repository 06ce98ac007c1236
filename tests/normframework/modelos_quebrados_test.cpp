// Templates of the result files that cannot serve, through the real plug-ins in the scripted test
// host: an official test whose save would need such a template is refused before its first step
// with the template named, and nothing is measured or saved; a template its save does not use (the
// other instrument's, a folder its generation never reads) leaves it running.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cenario_support.h"
#include "fs/file_io.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

struct CasoModelosQuebrados {
  const char* norma;
  const char* cenario;
  bool opacimetro = false;
};

TPreparo PreparoModelo(const CasoModelosQuebrados& c, const std::function<void(const std::string&)>& estraga) {
  return NaNorma(c.norma, c.opacimetro, estraga);
}

std::string Modelo(const std::string& instalacao, const std::string& nome) {
  return paths::ResolveIn(instalacao, "\\data\\conf\\modelos_rel\\" + nome);
}

void Corta(const std::string& arquivo) { fumetra::testing::WriteText(arquivo, fumetra::testing::ReadText(arquivo).substr(0, 150)); }

// The run ended with 5 after the error naming the template (as the transcript shows the
// installation) and why, before the test's first step; nothing saved, not even an index.
void EsperaRecusaDoModelo(const TExecucao& e, const std::string& modelo, const std::string& motivo) {
  ASSERT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  EsperaEmOrdem(e.colapsada, {"Msg(\"Um modelo dos arquivos de resultados não pode ser usado. O teste não pode ser "
                              "feito. Modelo:\\r<inst>" + modelo + "\\r" + motivo,
                              "tMsgErro)"});
  NadaAntesDoPrimeiroPasso(e);
  NadaSalvo(e);
  EXPECT_FALSE(fs::FileExists(paths::ResolveIn(e.instalacao, "\\data\\Resultados\\indice.xml")));
}

class ModelosQuebradosDoPlugin : public ::testing::TestWithParam<CasoModelosQuebrados> {};

TEST_P(ModelosQuebradosDoPlugin, ATemplateTheSaveNeedsIsCheckedBeforeTheFirstStep) {
  const CasoModelosQuebrados& c = GetParam();
  const char* leituras = c.opacimetro ? "leituras_opa.xml" : "leituras_k7.xml";
  struct Estrago {
    std::string modelo;
    std::function<void(const std::string&)> faz;
    const char* motivo;
  };
  const std::vector<Estrago> estragos = {
      {"info.xml", Corta, "XML inválido"},
      {leituras, [](const std::string& a) { std::filesystem::remove(a); }, "Arquivo não encontrado"},
  };
  for (const Estrago& estrago : estragos) {
    SCOPED_TRACE(estrago.modelo);
    fumetra::testing::TempDir pasta;
    const TExecucao e = NoPlugin(c.cenario, pasta, PreparoModelo(c, [&](const std::string& instalacao) {
                                   estrago.faz(Modelo(instalacao, estrago.modelo));
                                 }));
    EsperaRecusaDoModelo(e, "/data/conf/modelos_rel/" + estrago.modelo, estrago.motivo);
  }
}

INSTANTIATE_TEST_SUITE_P(SetePlugins, ModelosQuebradosDoPlugin,
                         ::testing::Values(CasoModelosQuebrados{"Cendoro", "cendoro_carro_aprovado.scn"},
                                           CasoModelosQuebrados{"Arvelo", "arvelo_carro_aprovado.scn"},
                                           CasoModelosQuebrados{"Bracela", "bracela_carro_aprovado.scn"},
                                           CasoModelosQuebrados{"Bracela", "bracela_diesel_aprovado.scn", true},
                                           CasoModelosQuebrados{"Dumeli", "dumeli_carro_aprovado.scn"},
                                           CasoModelosQuebrados{"Esparo", "dumeli_carro_aprovado.scn"},
                                           CasoModelosQuebrados{"Fiorane", "dumeli_carro_aprovado.scn"},
                                           CasoModelosQuebrados{"Galvio", "dumeli_carro_aprovado.scn"}),
                         [](const ::testing::TestParamInfo<CasoModelosQuebrados>& info) {
                           return std::string(info.param.norma) + (info.param.opacimetro ? "Diesel" : "Carro");
                         });

// The regulation's own template folder, with its readings template cut short.
void ModelosPropriosQuebrados(const std::string& instalacao, const char* norma) {
  const std::string proprios = paths::ResolveIn(instalacao, std::string("\\data\\Normas\\") + norma) + "/modelos_rel";
  fumetra::testing::CopyTree(paths::ResolveIn(instalacao, "\\data\\conf\\modelos_rel"), proprios);
  Corta(proprios + "/leituras_k7.xml");
}

// The check takes the templates where the save takes them: a regulation's own folder where its
// generation uses one, the installation's otherwise, and only the instrument's readings template.
TEST(ModelosQuebrados, TheCheckFollowsTheTemplatesOfTheSave) {
  {
    SCOPED_TRACE("the newest generation uses the regulation's own templates");
    fumetra::testing::TempDir pasta;
    const TExecucao e =
        NoPlugin("cendoro_carro_aprovado.scn", pasta,
                 PreparoModelo({"Cendoro", ""}, [](const std::string& i) { ModelosPropriosQuebrados(i, "Cendoro"); }));
    EsperaRecusaDoModelo(e, "/data/Normas/Cendoro/modelos_rel/leituras_k7.xml", "XML inválido");
  }
  struct Livre {
    const char* nome;
    CasoModelosQuebrados caso;
    std::function<void(const std::string&)> estraga;
  };
  const std::vector<Livre> livres = {
      {"the oldest generation never uses a regulation's own templates", {"Dumeli", "dumeli_carro_aprovado.scn"},
       [](const std::string& i) { ModelosPropriosQuebrados(i, "Dumeli"); }},
      {"a gas test does not use the opacity readings template", {"Bracela", "bracela_carro_aprovado.scn"},
       [](const std::string& i) { Corta(Modelo(i, "leituras_opa.xml")); }},
      {"an opacity test does not use the gas readings template", {"Bracela", "bracela_diesel_aprovado.scn", true},
       [](const std::string& i) { std::filesystem::remove(Modelo(i, "leituras_k7.xml")); }},
  };
  for (const Livre& l : livres) {
    SCOPED_TRACE(l.nome);
    fumetra::testing::TempDir pasta;
    std::string salvo;
    ExecutaSalvo(l.caso.cenario, PreparoModelo(l.caso, l.estraga), TResultado::tErrNone, "Aprovado", pasta, salvo);
  }
}

}  // namespace
}  // namespace fumetra::normframework::testing

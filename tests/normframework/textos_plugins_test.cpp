// The texts the plug-ins show the operator: every text of the installation's msgs.ini as it reaches
// the host through the plug-in's own message loading, the instruction a hold adds under its
// caller's text, and the banners of the crankcase decontamination and the diesel cleaning steps
// through the real plug-ins. (Every scenario run also checks each text it showed: textos_mostrados.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/conf_geral.h"
#include "ensaio_em_processo.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "phases/instrucao_retencao.h"
#include "support/temp_tree.h"
#include "teste_oficial_salvo.h"
#include "text/marca_quebra.h"
#include "textos_mostrados.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

// An engine whose operator messages and banners the test sends itself.
class TMotorTextos : public fumetra::testing::TNormaEnsaio {
 public:
  using TNormativa::Banner;
  using TNormativa::Msg;
};

TEST(TextosDosPlugins, NoTextOfTheInstallationReachesTheHostWithTheLineBreakMark) {
  fumetra::testing::TempDir pasta;
  const std::string instalacao = fumetra::testing::CopyStage(pasta);
  const std::string msgsIni = paths::ResolveIn(instalacao, "\\data\\conf\\msgs.ini");
  const ini::IniFile msgs(msgsIni);
  const std::vector<std::string> chaves = msgs.ReadSections();
  ASSERT_FALSE(chaves.empty());
  // The file itself writes line breaks as '¤' (the texts copied from the station's catalogue).
  size_t marcasNoArquivo = 0;
  for (const std::string& chave : chaves) {
    for (const char* valor : {"DescricaoPT", "DescricaoEN", "DescricaoES"}) {
      marcasNoArquivo += msgs.ReadString(chave, valor, "").find(text::kQuebraLinha) != std::string::npos;
    }
  }
  ASSERT_GT(marcasNoArquivo, 0u) << "the check would pass vacuously";

  TMotorTextos motor;
  motor.SetDirInstalacao(instalacao);
  std::vector<std::string> recebidos;
  motor.Callbacks().OnDllMsg = [&](const std::string& texto, domain::T_TipoMsg) -> uint32_t {
    recebidos.push_back(texto);
    return 1;
  };
  motor.Callbacks().OnDllMsgOficial = [&](const std::string& texto, int32_t, int32_t) {
    recebidos.push_back(texto);
    return true;
  };
  const ini::IniFile opcoes(paths::ResolveIn(instalacao, "\\data\\conf\\res_opcoes.ini"));
  for (const char* idioma : {"Português", "English", "Español"}) {
    ASSERT_TRUE(opcoes.WriteString("regional", "idioma", idioma));
    config::TConfGeral::GI().ReadConf();
    for (const std::string& chave : chaves) {
      recebidos.clear();
      motor.Msg(chave);
      motor.Banner(motor.GetMensagem(chave), 0, -1);
      ASSERT_EQ(recebidos.size(), 2u);
      for (const std::string& texto : recebidos) {
        EXPECT_EQ(texto.find(text::kQuebraLinha), std::string::npos) << chave << " in " << idioma << ": " << texto;
      }
    }
  }
  ASSERT_TRUE(opcoes.WriteString("regional", "idioma", "Português"));
  config::TConfGeral::GI().ReadConf();
}

TEST(TextosDosPlugins, HoldAddsItsInstructionOnlyWhereTheTextDoesNotSayItAlready) {
  struct Caso {
    const char* texto;
    const char* instrucao;
    const char* linha;
  };
  const Caso casos[] = {
      {"Medição em rotação acelerada.", "Mantenha a rotação acelerada.", "\rMantenha a rotação acelerada."},
      {"", "Mantenha a rotação acelerada.", "Mantenha a rotação acelerada."},
      // A hold at no particular speed has no instruction: not even the line break.
      {"Limpeza do escapamento.", "", ""},
      {"", "", ""},
      {"Descontaminação do cárter: mantenha a rotação acelerada.", "Mantenha a rotação acelerada.", ""},
      {"Mantenha o motor em marcha lenta.", "Mantenha o motor em marcha lenta.", ""},
      {"Crankcase decontamination: HOLD THE ACCELERATED SPEED", " Hold the accelerated speed. ", ""},
      {"Mantenha a rotação acelerada.\rRotação fora da faixa", "Mantenha a rotação acelerada.", ""},
      // Only a whole phrase counts.
      {"Não mantenha a rotação aceleradamente.", "Mantenha a rotação acelerada.", "\rMantenha a rotação acelerada."},
      {"Remantenha a rotação acelerada.", "Mantenha a rotação acelerada.", "\rMantenha a rotação acelerada."},
  };
  for (const Caso& c : casos) EXPECT_EQ(LinhaInstrucaoRetencao(c.texto, c.instrucao), c.linha) << c.texto;
}

TEST(TextosDosPlugins, ShownTextDefects) {
  struct Caso {
    const char* texto;
    bool defeituoso;
  };
  const Caso casos[] = {
      {"Descontaminação do cárter: mantenha a rotação acelerada.\rMantenha a rotação acelerada.", true},
      {"Limpeza do escapamento.\r", true},
      {"\rSegunda linha", true},
      {"Retire a sonda¤e pressione OK", true},
      {"Insira a sonda no escapamento 1", false},
      {"Medição em marcha lenta.\rRotação fora da faixa\rFator de diluição elevado.", false},
      {"Aceleração 1: 2,5. Aceleração 2: 2,4.", false},
      {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(!DefeitoDoTexto(c.texto).empty(), c.defeituoso) << c.texto;
  const std::string transcricao =
      "#3 Msg(\"Linha 1\\rLinha \\\"2\\\"\", tMsgAviso) -> 1\n#4 MsgOficial(\"Banner\", 0, 10) -> true\n#5 ClearMsg\n";
  EXPECT_EQ(TextosMostrados(transcricao), (std::vector<std::string>{"Linha 1\rLinha \"2\"", "Banner"}));
}

// The crankcase decontamination holds the accelerated speed under one text in every generation:
// the newest adds the hold's instruction where the text lacks it, the older ones never do.
TEST(TextosDosPlugins, CrankcaseDecontaminationBannerSaysItsInstructionOnce) {
  struct Caso {
    const char* norma;
    const char* cenario;
  };
  for (const Caso& caso : {Caso{"Cendoro", "cendoro_carro_aprovado.scn"}, Caso{"Dumeli", "dumeli_carro_aprovado.scn"},
                           Caso{"Galvio", "dumeli_carro_aprovado.scn"}}) {
    SCOPED_TRACE(caso.norma);
    fumetra::testing::TempDir pasta;
    const TExecucao e = NoPlugin(caso.cenario, pasta, [&](const std::string& instalacao) {
      Rapida(instalacao);
      UsaNorma(instalacao, caso.norma);
    });
    EXPECT_FALSE(e.falhou) << e.colapsada;
    EXPECT_NE(e.colapsada.find("\nMsgOficial(\"Descontaminação do cárter: mantenha a rotação acelerada.\", 0, *) -> true"),
              std::string::npos)
        << e.colapsada;
  }
}

// The diesel cleaning steps of the Cendoro limits (accelerated, idle, cut-off) with the first one
// moved to no particular speed, and Bracela's own (the middle generation adds no instruction).
TEST(TextosDosPlugins, DieselCleaningBannersEndWithTheirTextAndSayItOnce) {
  struct Caso {
    const char* norma;
    const char* cenario;
    const char* rotacaoPrimeiroPasso;
    std::vector<std::string> banners;
  };
  const std::string limpeza = "MsgOficial(\"Limpeza do escapamento: ";
  const std::vector<Caso> casos = {
      {"Cendoro", "cendoro_diesel_aprovado.scn", "0",
       {limpeza + "acelere o motor.\", 0, *)", limpeza + "mantenha o motor em marcha lenta.\", 0, *)",
        limpeza + "acelere até a rotação de corte.\\rMantenha a rotação de corte.\", 0, *)"}},
      {"Bracela", "bracela_diesel_aprovado.scn", nullptr,
       {limpeza + "acelere o motor.\", 0, *)", limpeza + "mantenha o motor em marcha lenta.\", 0, *)",
        limpeza + "acelere até a rotação de corte.\", 0, *)"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.norma);
    fumetra::testing::TempDir pasta;
    const TExecucao e = NoPlugin(caso.cenario, pasta, [&](const std::string& instalacao) {
      RapidaOpacimetro(instalacao);
      UsaNorma(instalacao, caso.norma);
      if (caso.rotacaoPrimeiroPasso) {
        const ini::IniFile limites(
            paths::ResolveIn(instalacao, "\\data\\Normas\\" + std::string(caso.norma) + "\\Diesel\\Limites_Geral.ini"));
        ASSERT_TRUE(limites.WriteString("LimpesaDiesel", "Rotacao1", caso.rotacaoPrimeiroPasso));
      }
    });
    EXPECT_FALSE(e.falhou) << e.colapsada;
    EsperaEmOrdem(e.colapsada, caso.banners);
  }
}

}  // namespace
}  // namespace fumetra::normframework::testing

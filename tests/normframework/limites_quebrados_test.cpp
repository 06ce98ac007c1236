// Official tests over a broken installation, through the real plug-ins in the scripted test host:
// a limits file the test needs that is missing, garbage or without a table section, a value the
// test reads that is not a number, or a speed window the test holds that no engine can, ends the
// test with the message naming it and 5 before its first step (the cooling form, the checklists,
// the purge) and nothing is saved. What the test never reads (a key no loader reads, a section the
// search never reaches, a window the procedure never holds) leaves it running, and sound files
// whose sections do not match the vehicle still give a judged, saved test.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cenario_support.h"
#include "execucao_cenario.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

// A plug-in's regulation with one official scenario of a category; `tabela` is the limits table
// the scenario's vehicle needs last (its second fuel when it has two).
struct CasoLimitesQuebrados {
  const char* norma;
  const char* cenario;
  const char* categoria;
  const char* tabela;
};

const std::vector<CasoLimitesQuebrados>& CasosLimitesQuebrados() {
  static const std::vector<CasoLimitesQuebrados> casos = {
      {"Cendoro", "cendoro_carro_aprovado.scn", "Carro", "Limites_Comb2.ini"},
      {"Cendoro", "cendoro_moto_repete.scn", "Moto", "Limites_Comb1.ini"},
      {"Arvelo", "arvelo_carro_aprovado.scn", "Carro", "Limites_Comb2.ini"},
      {"Arvelo", "bracela_moto_repete.scn", "Moto", "Limites_Comb1.ini"},
      {"Bracela", "bracela_carro_aprovado.scn", "Carro", "Limites_Comb1.ini"},
      {"Bracela", "bracela_moto_repete.scn", "Moto", "Limites_Comb1.ini"},
      {"Dumeli", "dumeli_carro_aprovado.scn", "Carro", "Limites_Comb1.ini"},
      {"Dumeli", "dumeli_moto_reprovado.scn", "Moto", "Limites_Comb1.ini"},
      {"Esparo", "dumeli_carro_aprovado.scn", "Carro", "Limites_Comb1.ini"},
      {"Esparo", "dumeli_moto_reprovado.scn", "Moto", "Limites_Comb1.ini"},
      {"Fiorane", "dumeli_carro_aprovado.scn", "Carro", "Limites_Comb1.ini"},
      {"Fiorane", "dumeli_moto_reprovado.scn", "Moto", "Limites_Comb1.ini"},
      {"Galvio", "dumeli_carro_aprovado.scn", "Carro", "Limites_Comb1.ini"},
      {"Galvio", "dumeli_moto_reprovado.scn", "Moto", "Limites_Comb1.ini"},
  };
  return casos;
}

std::string ArquivoDaNorma(const std::string& instalacao, const CasoLimitesQuebrados& c, const std::string& nome) {
  return paths::ResolveIn(instalacao, std::string("\\data\\Normas\\") + c.norma + "\\" + c.categoria + "\\" + nome);
}

TPreparo Preparo(const CasoLimitesQuebrados& c, const std::function<void(const std::string&)>& estraga) {
  return NaNorma(c.norma, false, estraga);
}

// Random-looking bytes with no line an INI reader takes for a section.
constexpr char kBytesLixo[] = "\x7F" "ELF\x02\x01\x01\0\0\xFF\xFE=\x90\x90\r\n;]]\x1B[0m\n\xC3\x28==";
const std::string kLixo(kBytesLixo, sizeof kBytesLixo - 1);

// The run ended with 5 after the error naming the file (and the reason), before the test's first step.
void EsperaRecusa(const TExecucao& e, const std::string& arquivo, const std::string& motivo) {
  ASSERT_FALSE(e.falhou) << e.transcricao;
  EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
  const size_t msg = e.colapsada.find("Msg(\"Não há limites para este veículo. Confira os dados do veículo.\\r" + motivo);
  ASSERT_NE(msg, std::string::npos) << e.colapsada;
  const size_t fim = e.colapsada.find("tMsgErro)", msg);
  ASSERT_NE(fim, std::string::npos);
  EXPECT_NE(e.colapsada.substr(msg, fim - msg).find(arquivo), std::string::npos) << e.colapsada.substr(msg, fim - msg);
  NadaAntesDoPrimeiroPasso(e);
  NadaSalvo(e);
}

// One copy of the installation per plug-in and category; each breakage is undone before the next.
class LimitesQuebradosDoPlugin : public ::testing::TestWithParam<CasoLimitesQuebrados> {
 protected:
  void SetUp() override {
    Rapida(instalacao);
    UsaNorma(instalacao, GetParam().norma);
  }
  std::string Arquivo(const std::string& nome) const { return ArquivoDaNorma(instalacao, GetParam(), nome); }
  // Runs the plug-in's scenario with the file replaced by what estraga makes of it, then puts the
  // file back.
  TExecucao ExecutaCom(const std::string& nome, const std::function<void(const std::string&)>& estraga) {
    const std::string arquivo = Arquivo(nome);
    const std::string original = fumetra::testing::ReadText(arquivo);
    estraga(arquivo);
    TExecucao e = ExecutaNoPlugin(LeCenarioArquivo(CaminhoCenario(GetParam().cenario)), instalacao);
    std::filesystem::remove_all(arquivo);
    fumetra::testing::WriteText(arquivo, original);
    return e;
  }

  fumetra::testing::TempDir pasta;
  std::string instalacao = fumetra::testing::CopyStage(pasta);
};

TEST_P(LimitesQuebradosDoPlugin, MissingGarbageOrSectionlessTableEndsTheTestUnmeasured) {
  struct Estrago {
    const char* nome;
    const char* motivo;
    std::function<void(const std::string& arquivo)> faz;
  };
  const std::vector<Estrago> estragos = {
      {"missing", "Arquivo de limites não encontrado", [](const std::string& a) { std::filesystem::remove(a); }},
      {"garbage", "Arquivo de limites sem nenhuma tabela de limites",
       [](const std::string& a) { fumetra::testing::WriteText(a, kLixo); }},
      {"no Limite section", "Arquivo de limites sem nenhuma tabela de limites",
       [](const std::string& a) { fumetra::testing::WriteText(a, "[Limites]\r\nAnoMin=1900\r\nCOcMax=1,0\r\n"); }},
      {"a folder in its place", "Arquivo de limites ilegível",
       [](const std::string& a) {
         std::filesystem::remove(a);
         std::filesystem::create_directory(a);
       }},
  };
  for (const Estrago& estrago : estragos) {
    SCOPED_TRACE(std::string(GetParam().tabela) + ": " + estrago.nome);
    EsperaRecusa(ExecutaCom(GetParam().tabela, estrago.faz), GetParam().tabela, estrago.motivo);
  }
}

// A garbage Limites_Geral.ini is named before the test's first step (not found later as a speed
// window of 0 - 0 rpm).
TEST_P(LimitesQuebradosDoPlugin, GarbageGeneralFileIsRefusedBeforeTheFirstStepNamingIt) {
  const TExecucao e =
      ExecutaCom("Limites_Geral.ini", [](const std::string& a) { fumetra::testing::WriteText(a, kLixo); });
  EsperaRecusa(e, std::string("<inst>/data/Normas/") + GetParam().norma + "/" + GetParam().categoria + "/Limites_Geral.ini",
               "Arquivo de limites sem nenhuma seção");
  EXPECT_EQ(e.colapsada.find("A faixa de rotação do teste não pode ser atingida."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(SetePlugins, LimitesQuebradosDoPlugin, ::testing::ValuesIn(CasosLimitesQuebrados()),
                         [](const ::testing::TestParamInfo<CasoLimitesQuebrados>& info) {
                           return std::string(info.param.norma) + info.param.categoria;
                         });

// A line added to a sample limits file of the case, right after linhaAntes (so it is the first
// occurrence of its key, the one the loader reads).
struct Linha {
  CasoLimitesQuebrados caso;
  const char* arquivo;
  const char* linhaAntes;
  const char* linha;
};

// The line put into the installation's file; an empty linhaAntes adds it at the end of the file.
void Acrescenta(const std::string& instalacao, const Linha& l) {
  const std::string arquivo = ArquivoDaNorma(instalacao, l.caso, l.arquivo);
  std::string texto = fumetra::testing::ReadText(arquivo);
  if (*l.linhaAntes == '\0') {
    fumetra::testing::WriteText(arquivo, texto + "\r\n" + l.linha);
    return;
  }
  const size_t pos = texto.find(l.linhaAntes);
  ASSERT_NE(pos, std::string::npos) << l.linhaAntes;
  texto.insert(pos + std::string(l.linhaAntes).size(), std::string("\r\n") + l.linha);
  fumetra::testing::WriteText(arquivo, texto);
}

TExecucao ExecutaComLinha(const Linha& l, const fumetra::testing::TempDir& pasta) {
  return NoPlugin(l.caso.cenario, pasta, Preparo(l.caso, [&](const std::string& instalacao) { Acrescenta(instalacao, l); }));
}

TEST(LimitesQuebrados, ALimitsValueThatIsNotANumberEndsTheTestUnmeasured) {
  const std::vector<Linha> linhas = {
      {CasosLimitesQuebrados()[0], "Limites_Comb2.ini", "[Limite7]",
       "COcMax_MA=4.5"},  // a decimal point, in the chosen section
      {CasosLimitesQuebrados()[0], "Limites_Geral.ini", "[Rotacao]", "MLVariacaoMax=duzentos"},
      {CasosLimitesQuebrados()[6], "Limites_Comb1.ini", "[Limite1]", "AnoMax=1988,5"},  // a whole number expected
      {CasosLimitesQuebrados()[6], "Limites_Geral.ini", "[Diluicao]", "FatorMax=abc"},
  };
  for (const Linha& l : linhas) {
    SCOPED_TRACE(std::string(l.caso.norma) + " " + l.arquivo + " " + l.linha);
    fumetra::testing::TempDir pasta;
    const TExecucao e = ExecutaComLinha(l, pasta);
    ASSERT_FALSE(e.falhou) << e.transcricao;
    EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
    EsperaEmOrdem(e.colapsada, {"Msg(\"Há um valor que não é um número no arquivo de limites.", l.arquivo,
                                std::string("\\r[") + (l.linhaAntes + 1), l.linha, "tMsgErro)"});
    NadaAntesDoPrimeiroPasso(e);
    NadaSalvo(e);
  }
}

// Windows the test holds that no engine can hold end the test before its first step, with the
// window and its file named; nothing is saved.
TEST(LimitesQuebrados, WindowsThatCannotBeHeldAreRefusedBeforeTheFirstStep) {
  struct Caso2 {
    Linha linha;
    const char* janela;
  };
  const std::vector<Caso2> casos = {
      {{CasosLimitesQuebrados()[0], "Limites_Geral.ini", "[Rotacao]", "MLMin=1300"}, "Marcha lenta: 1300 - 1200 rpm"},
      {{CasosLimitesQuebrados()[0], "Limites_Geral.ini", "[Rotacao]", "MAMax=0"}, "Rotação acelerada: 2200 - 0 rpm"},
      {{CasosLimitesQuebrados()[6], "Limites_Geral.ini", "[Rotacao]", "MAMin=3000"},
       "Rotação acelerada: 3000 - 2800 rpm"},
      // Fiorane holds its motorcycles at the accelerated speed too.
      {{CasosLimitesQuebrados()[11], "Limites_Geral.ini", "[Rotacao]", "MAMax=0"}, "Rotação acelerada: 2800 - 0 rpm"},
  };
  for (const Caso2& c : casos) {
    SCOPED_TRACE(std::string(c.linha.caso.norma) + " " + c.linha.linha);
    fumetra::testing::TempDir pasta;
    const TExecucao e = ExecutaComLinha(c.linha, pasta);
    ASSERT_FALSE(e.falhou) << e.transcricao;
    EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
    EsperaEmOrdem(e.colapsada, {"Msg(\"A faixa de rotação do teste não pode ser atingida.",
                                std::string("<inst>/data/Normas/") + c.linha.caso.norma + "/" +
                                    c.linha.caso.categoria + "/Limites_Geral.ini",
                                c.janela,
                                "tMsgErro)"});
    NadaAntesDoPrimeiroPasso(e);
    NadaSalvo(e);
  }
}

// What the test never reads leaves it running: a key no loader of the plug-in reads, a garbage
// section the search never reaches, an accelerated window the procedure never holds.
TEST(LimitesQuebrados, GarbageTheTestNeverReadsLeavesItRunning) {
  struct Caso2 {
    CasoLimitesQuebrados caso;
    const char* veredito;
    std::vector<Linha> linhas;
  };
  const auto linhas = [](const CasoLimitesQuebrados& c, std::vector<std::pair<const char*, const char*>> geral,
                         const char* tabela) {
    std::vector<Linha> l;
    for (const auto& [antes, linha] : geral) l.push_back({c, "Limites_Geral.ini", antes, linha});
    if (tabela) l.push_back({c, c.tabela, "", tabela});
    return l;
  };
  const std::vector<Caso2> casos = {
      {CasosLimitesQuebrados()[0], "Aprovado",
       linhas(CasosLimitesQuebrados()[0], {{"[Temperatura]", "Observacao=ver manual"}},
              "[Limite99]\r\nAnoMin=x\r\nCOcMax=lixo\r\n")},
      // The oldest generation reads no catalyst waits and no moving average.
      {CasosLimitesQuebrados()[6], "Aprovado",
       linhas(CasosLimitesQuebrados()[6],
              {{"[Temperatura]", "AguardaTempoMinCCat=nunca"}, {"[EnsaioML]", "Media=cinco"}},
              "[Limite99]\r\nCOMax=lixo\r\n")},
      // Cendoro's motorcycle is measured at idle only.
      {CasosLimitesQuebrados()[1], "Aprovado", linhas(CasosLimitesQuebrados()[1], {{"[Rotacao]", "MAMax=0"}}, nullptr)},
  };
  for (const Caso2& c : casos) {
    SCOPED_TRACE(std::string(c.caso.norma) + " " + c.caso.categoria);
    fumetra::testing::TempDir pasta;
    std::string salvo;
    ExecutaSalvo(c.caso.cenario, Preparo(c.caso, [&](const std::string& instalacao) {
                   for (const Linha& l : c.linhas) Acrescenta(instalacao, l);
                 }),
                 TResultado::tErrNone, c.veredito, pasta, salvo);
  }
}

// A sound table whose only section is for other model years: the test is judged (with those
// limits unchecked, as before) and saved; Arvelo's re-selection is covered by its own test.
TEST(LimitesQuebrados, SoundTableWithoutASectionForTheVehicleStillJudgesAndSaves) {
  for (const CasoLimitesQuebrados& c : {CasosLimitesQuebrados()[1], CasosLimitesQuebrados()[7]}) {
    SCOPED_TRACE(c.norma);
    fumetra::testing::TempDir pasta;
    std::string salvo;
    const TExecucao e = ExecutaSalvo(c.cenario, Preparo(c, [&](const std::string& instalacao) {
                                       fumetra::testing::WriteText(
                                           ArquivoDaNorma(instalacao, c, c.tabela),
                                           "[Limite1]\r\nAnoMin=1900\r\nAnoMax=1950\r\nCOcMax=0,1\r\nCOMax=0,1\r\n");
                                     }),
                                     TResultado::tErrNone, "Aprovado", pasta, salvo);
    EXPECT_EQ(Leituras(e, salvo).Text(0, Leituras(e, salvo).FieldIndex("co_lim")), "0");
  }
}

}  // namespace
}  // namespace fumetra::normframework::testing

// The vehicle's opacity limit of an official diesel test, through the real plug-ins of the three
// regulations that test diesel vehicles, in the scripted test host: the selection asks it whether
// the engine speeds are typed or captured, a sample below it passes, and a test whose limit is not
// above 0 (an answers file of an earlier installation, a screen left empty or answered 0) is
// refused before its first checklist with the message and nothing saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "execucao_cenario.h"
#include "fs/file_io.h"
#include "paths/path_resolver.h"
#include "resultado_salvo.h"
#include "scenario.h"
#include "teste_oficial_salvo.h"

namespace fumetra::normframework::testing {
namespace {

using domain::TResultado;

constexpr const char* kPerguntaOpacidade = "\"opacidade_max\") -> 1";
constexpr const char* kLinhaOpacidade = "select opacidade_max next Veiculo.OpacMax=1,5\n";

TEST(LimiteOpacidade, AnOfficialTestWithCapturedSpeedsAsksTheLimitAndPassesBelowIt) {
  for (const char* norma : {"Cendoro", "Bracela", "Dumeli"}) {
    SCOPED_TRACE(norma);
    fumetra::testing::TempDir pasta;
    std::string salvo;
    const TExecucao e = ExecutaSalvo("diesel_rotacao_captada.scn", NaNorma(norma, true, [](const std::string&) {}),
                                     TResultado::tErrNone, "Aprovado", pasta, salvo);
    EsperaEmOrdem(e.colapsada, {"\"rotacao_digitada\") -> 1", "\"alimentacao\") -> 1", kPerguntaOpacidade,
                                "\"cilindradas_veiculo\") -> 1", "SetFaixaParam(\"vOpac_Inst\", Display, 0, 1,5)",
                                "PiscaParam(\"vOpac_1\", true)", "ShowResultado(1)"});
    const datapacket::DataPacket l = Leituras(e, salvo);
    ASSERT_EQ(l.RowCount(), 1u);
    EXPECT_EQ(l.Text(0, l.FieldIndex("opac_lim")), "1.5");
    EXPECT_EQ(l.Text(0, l.FieldIndex("opac_media")), "1");
  }
}

// An official test whose opacity limit is not above 0.
struct Recusa {
  const char* nome;
  const char* norma;
  const char* cenario;
  const char* linhaOpacidade;  // in place of the scenario's answer of the limit ("" : the step is not asked)
  const char* selVeic;         // the answers file an earlier test left, or nullptr
  bool listasAntigas;          // the regulation's lists as they were: the captured speeds never asked the limit
  const char* lido;            // the limit the message names
};

TEST(LimiteOpacidade, AnOfficialTestWithoutALimitAboveZeroIsRefusedBeforeItsFirstStep) {
  const std::vector<Recusa> casos = {
      {"an earlier answers file, lists that never asked", "Cendoro", "diesel_rotacao_captada.scn", "",
       "[Veiculo]\r\nTipo=2\r\nOpacMax=0\r\n", true, "0"},
      {"the limit left empty, typed speeds", "Bracela", "bracela_diesel_aprovado.scn",
       "select opacidade_max next Veiculo.OpacMax=\n", nullptr, false, "0"},
      {"the limit answered 0, captured speeds", "Dumeli", "diesel_rotacao_captada.scn",
       "select opacidade_max next Veiculo.OpacMax=0\n", nullptr, false, "0"},
      {"a negative limit, typed speeds", "Cendoro", "cendoro_diesel_aprovado.scn",
       "select opacidade_max next Veiculo.OpacMax=-1\n", nullptr, false, "-1"},
  };
  for (const Recusa& c : casos) {
    SCOPED_TRACE(std::string(c.norma) + ": " + c.nome);
    std::string texto = fs::ReadWholeFile(CaminhoCenario(c.cenario)).value_or("");
    const size_t linha = texto.find(kLinhaOpacidade);
    ASSERT_NE(linha, std::string::npos);
    texto.replace(linha, std::string(kLinhaOpacidade).size(), c.linhaOpacidade);
    testhost::TErroCenario erro;
    const std::optional<testhost::TCenario> cenario = testhost::LeCenario(texto, erro);
    ASSERT_TRUE(cenario) << erro.Linha << ": " << erro.Texto;

    fumetra::testing::TempDir pasta;
    const std::string instalacao = fumetra::testing::CopyStage(pasta);
    NaNorma(c.norma, true, [&](const std::string& i) {
      if (c.selVeic) fumetra::testing::WriteText(paths::ResolveIn(i, "\\data\\personal\\SelVeic.ini"), c.selVeic);
      if (!c.listasAntigas) return;
      const std::string nodes = paths::ResolveIn(i, std::string("\\data\\Normas\\") + c.norma + "\\Geral\\NodesOpa.ini");
      std::string lista = fumetra::testing::ReadText(nodes);
      const std::string pergunta = "passo=alimentacao\npasso=opacidade_max\n";
      const size_t pos = lista.find(pergunta);  // the first list is SequenciaDiesel0
      ASSERT_NE(pos, std::string::npos);
      lista.replace(pos, pergunta.size(), "passo=alimentacao\n");
      fumetra::testing::WriteText(nodes, lista);
    })(instalacao);

    const TExecucao e = ExecutaNoPlugin(*cenario, instalacao);
    ASSERT_FALSE(e.falhou) << e.transcricao;
    EXPECT_EQ(e.resultado, TResultado::tResLoopInterr);
    EXPECT_EQ(e.colapsada.find(kPerguntaOpacidade) != std::string::npos, !c.listasAntigas) << e.colapsada;
    EsperaEmOrdem(e.colapsada, {"\"placa\") -> 1", "CarregaParams(Oficial)",
                                "Msg(\"Falta o limite de opacidade do veículo: a opacidade máxima da placa não foi "
                                "digitada ou não é maior que zero.",
                                std::string("Limite lido: ") + c.lido + " m-1\", tMsgErro)",
                                "MostraPaineis(false, false)"});
    NadaAntesDoPrimeiroPasso(e);
    EXPECT_EQ(e.transcricao.find("SolicitaForm(\"fumaca_preta\""), std::string::npos);
    NadaSalvo(e);
  }
}

}  // namespace
}  // namespace fumetra::normframework::testing

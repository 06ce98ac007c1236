// Scenario files: what each statement gives, and the errors with their line numbers.
#include <gtest/gtest.h>

#include "scenario.h"

namespace fumetra::testhost {
namespace {

TEST(Scenario, StatementsFillTheScenario) {
  TErroCenario erro;
  const auto c = LeCenario(
      "# comment\n"
      "limit callbacks 50\nlimit ms 2000\n"
      "reading 0 rpm=800 temp=85 hc=120 co=0,5 co2=14.5\n"
      "reading 5000 opac=1.25 peak=2 peakporc=60.5   # trailing comment\n"
      "select tipo_teste next Teste.Tipo=1 Veiculo.placa=\"ABC # 1\"\n"
      "select * back\n"
      "form fumaca_preta 1 teste.fumaca_preta=1\n"
      "checklist cancel\nmsg ok\nmsg 3\n"
      "default msg 1\n"
      "fault SolicitaGetData 3 1\n"
      "at ProcessaMensagens 2 SetPausa 1\nat Msg 1 unassign Msg\nat Msg 2 stop\n",
      erro);
  // Stops the test before c is dereferenced, and prints the parser's own line and message.
  ASSERT_TRUE(c) << erro.Linha << ": " << erro.Texto;
  EXPECT_EQ(c->LimiteCallbacks, 50u);
  EXPECT_EQ(c->LimiteMs, 2000u);
  ASSERT_EQ(c->Leituras.size(), 2u);
  EXPECT_EQ(c->Leituras[0].Rpm, 800u);
  // Written as 0,5 in the scenario; the same line has 14.5, so both decimal marks may be mixed.
  EXPECT_DOUBLE_EQ(c->Leituras[0].CO, 0.5);
  EXPECT_EQ(c->Leituras[1].DesdeMs, 5000u);
  EXPECT_DOUBLE_EQ(c->Leituras[1].PicoPorc, 60.5);
  ASSERT_EQ(c->Selecoes.size(), 2u);
  // The words become numbers: next is 1, cancel is 2 and back is 4. A plain number such as "msg 3"
  // is kept as it is.
  EXPECT_EQ(c->Selecoes[0].Valor, 1);
  ASSERT_EQ(c->Selecoes[0].Atribuicoes.size(), 2u);
  EXPECT_EQ(c->Selecoes[0].Atribuicoes[1].Secao, "Veiculo");
  EXPECT_EQ(c->Selecoes[0].Atribuicoes[1].Chave, "placa");
  // Quotes protect both the spaces and the '#', which outside them starts a comment, as on the
  // second reading line.
  EXPECT_EQ(c->Selecoes[0].Atribuicoes[1].Valor, "ABC # 1");
  // The "*" of the statement is stored as an empty node name.
  EXPECT_EQ(c->Selecoes[1].Node, "");
  EXPECT_EQ(c->Selecoes[1].Valor, 4);
  EXPECT_EQ(c->Formularios.at(0).Node, "fumaca_preta");
  EXPECT_EQ(c->Checklists.at(0).Valor, 2);
  EXPECT_EQ(c->Mensagens.at(1).Valor, 3);
  EXPECT_EQ(c->Padroes.at("msg"), 1);
  EXPECT_EQ(c->Falhas.at(0).Chamada, 3u);
  ASSERT_EQ(c->Acoes.size(), 3u);
  EXPECT_EQ(c->Acoes[1].Argumento, "Msg");
}

TEST(Scenario, ErrorsNameTheirLine) {
  struct Caso {
    const char* texto;
    size_t linha;
  };
  for (const Caso& c : {Caso{"jump 3", 1}, Caso{"\nlimit seconds 3", 2}, Caso{"limit ms -1", 1},
                        Caso{"reading 10 rpm=1\nreading 5 rpm=2", 2}, Caso{"reading 0 speed=3", 1},
                        Caso{"reading 0 rpm=fast", 1}, Caso{"select tipo_teste", 1}, Caso{"select a maybe", 1},
                        Caso{"select a next Tipo=1", 1}, Caso{"msg 1 .Key=3", 1}, Caso{"fault Nada 1 2", 1},
                        Caso{"fault Msg 0 2", 1}, Caso{"at Msg 1 Explode", 1}, Caso{"at Msg 1 SetPausa", 1},
                        Caso{"at Msg 1 SetPausa 2", 1}, Caso{"at Msg 1 Interrompe 1", 1},
                        Caso{"at Msg 1 unassign Nada", 1}, Caso{"default tela 1", 1},
                        Caso{"on Msg", 1}, Caso{"on Msg \"Acelere\"", 1}, Caso{"on ClearMsg \"x\" rpm=1", 1},
                        Caso{"on Msg \"\" rpm=1", 1}, Caso{"on MsgOficial \"x\" speed=1", 1},
                        Caso{"sample", 1}, Caso{"sample -2", 1}, Caso{"sample 70000", 1}}) {
    TErroCenario erro;
    // erro is new for each case, so a line or text left from the case before cannot satisfy the
    // checks.
    EXPECT_FALSE(LeCenario(c.texto, erro)) << c.texto;
    EXPECT_EQ(erro.Linha, c.linha) << c.texto;
    EXPECT_FALSE(erro.Texto.empty()) << c.texto;
  }
}

}  // namespace
}  // namespace fumetra::testhost

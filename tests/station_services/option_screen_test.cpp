/*
 * Tests for screens described in XML, whose answers are kept in an INI file. Small builders
 * assemble the XML text for objects, groups and screens. The fixture writes it into a temporary
 * folder, and a screen is then built with CriaObjetos or opened through TTelaOpcoes. The screen
 * tests mostly follow one path: write the description and any stored answers, open, press or type,
 * leave by Next, Back or Cancel, then read the answer file back from disk. The tests at the end
 * need no files and check language codes, decimal typing, the memo's length limit and panel
 * docking as plain functions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ini/ini_file.h"
#include "options/alinhamento.h"
#include "options/combustiveis_tela.h"
#include "options/leitura_descricao.h"
#include "options/limite_texto.h"
#include "options/tela_opcoes.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::services::opcoes;
using fumetra::ini::IniFile;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

// Captions shared by all screens of a description. The "$$" is read as "&", so "$$Voltar" becomes
// "&Voltar"; a bare "&" would not be well-formed XML. English has only a Next caption here, while
// Portuguese, the language Origem sets, has all three.
constexpr const char* kComuns =
    "<btn_comuns><back_PT>$$Voltar</back_PT><next_PT>$$Próximo</next_PT><cancel_PT>$$Cancelar</cancel_PT>"
    "<next_EN>$$Next</next_EN></btn_comuns>";

// Builds the elements of one button whose caption and value both carry the given number. The "¤"
// is read as a line break, so value 2 shows "Opção", CR LF, "2", and is stored as the caption
// "Opção 2" with a space. Elements in extra are added after the value.
std::string Btn(const std::string& nome, int valor, const std::string& extra = "") {
  return "<tipo>btn</tipo><nome>" + nome + "</nome><top>30</top><left>10</left><width>180</width><height>56</height>"
         "<titulo_PT>Opção¤" + std::to_string(valor) + "</titulo_PT><valor>" + std::to_string(valor) + "</valor>" + extra;
}

// One group: its container, section and key, required flag and objects (obj_1 ... in order).
std::string Grupo(int n, const std::string& secao, const std::string& chave, const std::vector<std::string>& objs,
                  const std::string& obrigatorio = "1", const std::string& titulo = "Pergunta",
                  const std::string& container = "pnlMaster") {
  // Objects are numbered from 1 in the XML, while the tests address them from 0: obj_1 of grupo_1
  // is {0, 0}.
  std::string objetos;
  for (size_t i = 0; i < objs.size(); ++i) {
    const std::string nome = "obj_" + std::to_string(i + 1);
    objetos += "<" + nome + ">" + objs[i] + "</" + nome + ">";
  }
  const std::string g = "grupo_" + std::to_string(n);
  // The container goes in grupo_master and the question itself in grupo_btn. Groups built with the
  // default container all name pnlMaster, so they share one container, while each gets its own
  // pnlGrupo panel, named by its number.
  return "<" + g + "><grupo_master><nome>" + container + "</nome><align>client</align></grupo_master><grupo_btn>"
         "<titulo_PT>" + titulo + "</titulo_PT><sessao>" + secao + "</sessao><obrigatorio>" + obrigatorio +
         "</obrigatorio><ident>" + chave + "</ident><nome>pnlGrupo" + std::to_string(n) +
         "</nome><align>left</align><width>190</width><objetos>" + objetos + "</objetos></grupo_btn></" + g + ">";
}

// Joins the groups into one screen node and takes qtd_grupos from the number given, so the two
// agree. A test that needs a wrong count has to edit the finished text. Elements in extra land
// before the groups, at screen level.
std::string Tela(const std::string& node, const std::vector<std::string>& grupos, const std::string& extra = "") {
  std::string corpo;
  for (const auto& g : grupos) corpo += g;
  return "<" + node + "><titulo_PT>Tela</titulo_PT><height>300</height><width>590</width><qtd_grupos>" +
         std::to_string(grupos.size()) + "</qtd_grupos>" + extra + corpo + "</" + node + ">";
}

// Gives each test its own temporary folder, holding the description, the answers, the fuel file
// and the pictures. GoogleTest makes a new fixture object for each test, so no stored answer
// passes from one test to another; within a test, cases in a loop do share the folder.
class OptionScreen : public ::testing::Test {
 protected:
  // Writes desc.xml anew with the shared captions ahead of the screens, so a loop can call it once
  // per case. A screen that is already open is not told of the change.
  void Descreve(const std::string& telas) {
    WriteText(dir_ / "desc.xml", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><opcoes>") + kComuns + telas +
                                      "</opcoes>");
  }
  // Paths and settings for opening a node. Only the paths are set here: the answer file, the fuel
  // file and the pictures exist only if the test writes them or the code under test creates them.
  TOrigemTela Origem(const std::string& node) const {
    TOrigemTela o;
    o.ArquivoXml = dir_ / "desc.xml";
    o.Node = node;
    o.Idioma = "PT";
    o.PathNorma = dir_.Path();
    o.IniComb = dir_ / "Combustiveis.ini";
    o.IniResp = dir_ / "resp.ini";
    o.DirImagens = dir_ / "imgs";
    // A fixed year keeps limits such as "ano_atual+1" at 2018 whatever the date of the run.
    o.AnoAtual = 2017;
    return o;
  }
  TEfeito Abre(TTelaOpcoes& tela, const std::string& node) { return tela.Inicia(Origem(node)); }
  // Opens the file again on each call, so it sees what is on disk and not what the screen holds in
  // memory. The default "<ausente>" tells a key that is missing from one that was written empty.
  std::string Resposta(const std::string& secao, const std::string& chave) const {
    return IniFile(dir_ / "resp.ini").ReadString(secao, chave, "<ausente>");
  }
  // Types the text into the only field of the node's screen, whose answer is [Veiculo] chave, and
  // presses Next: refused with the notice (the stored answer, or none, kept) or accepted and written
  // as typed.
  void DigitaEAvanca(const std::string& node, const std::string& chave, const std::string& texto, const char* aviso,
                     const std::string& anterior) {
    TTelaOpcoes tela;
    Abre(tela, node);
    tela.TextoAlterado({0, 0}, texto);
    const TEfeito efeito = tela.Proximo();
    // A null aviso means the text must be accepted; otherwise it is the exact and only notice
    // expected.
    if (aviso) {
      EXPECT_EQ(efeito.Avisos, std::vector<std::string>{aviso});
      EXPECT_FALSE(efeito.Fechar);
      EXPECT_EQ(Resposta("Veiculo", chave), anterior);
    } else {
      EXPECT_TRUE(efeito.Avisos.empty());
      EXPECT_EQ(efeito.Fechar, kResultadoProximo);
      EXPECT_EQ(Resposta("Veiculo", chave), texto);
    }
  }

  TempDir dir_;
};

TEST_F(OptionScreen, ReadsScreenGroupsAndObjectsOfTheNode) {
  // The picture has to exist, because a missing glyph file is a fault that ends the reading of the
  // description.
  WriteText(dir_ / "imgs/mais.bmp", "x");
  // A different node comes first, so reading the first screen found, and not the one asked for,
  // would give the wrong groups and title.
  Descreve(Tela("outra", {Grupo(1, "X", "Y", {Btn("a", 1)})}) +
           Tela("tela",
                {Grupo(1, "Veiculo", "Cor", {Btn("adbAzul", 1, "<pronto_teste>1</pronto_teste>"), Btn("adbVerde", 2),
                                              "<tipo>desconhecido</tipo><nome>nada</nome>"}),
                 Grupo(2, "Veiculo", "Ano",
                       {"<tipo>edt_int</tipo><nome>edtAno</nome><top>1</top><left>2</left><width>3</width><height>4</height>"
                        "<font_size>14</font_size><lim_sup>ano_atual+1</lim_sup><lim_inf>1950</lim_inf>"
                        "<valor_default>2000</valor_default>",
                        "<tipo>btn_updwn</tipo><nome>adbMais</nome><top>1</top><left>2</left><width>3</width>"
                        "<height>4</height><glyph>mais.bmp</glyph><link>edtAno</link><incremento>1</incremento>"})},
                "<btn_next_visible>0</btn_next_visible><disable_enter>1</disable_enter><focus>edtAno</focus>"
                "<pronto_teste>1</pronto_teste><next_PT>$$Fim</next_PT>"));
  const TTelaDescrita tela = CriaObjetos(Origem("tela"));
  ASSERT_FALSE(tela.Falha) << *tela.Falha;
  EXPECT_EQ(tela.Titulo, "Tela");
  EXPECT_EQ(tela.Altura, 300);
  EXPECT_EQ(tela.CaptionVoltar, "&Voltar");
  EXPECT_EQ(tela.CaptionCancelar, "&Cancelar");
  // The screen's own next_PT wins over the shared "Próximo", while Back and Cancel still come from
  // the shared captions.
  EXPECT_EQ(tela.CaptionProximo, "&Fim");
  EXPECT_FALSE(tela.ProximoVisivel);
  EXPECT_TRUE(tela.VoltarVisivel);
  EXPECT_TRUE(tela.EnterDesabilitado);
  EXPECT_EQ(tela.Foco, "edtAno");
  ASSERT_EQ(tela.Grupos.size(), 2u);
  // The container is created once; each group has its own panel.
  ASSERT_EQ(tela.Paineis.size(), 3u);
  EXPECT_EQ(tela.Paineis[0].Nome, "pnlMaster");
  EXPECT_EQ(tela.Paineis[0].Pai, "pnlObj");
  // Paineis holds the container at 0, then the panels of groups 1 and 2 at 1 and 2. The second
  // group names pnlMaster again and adds no second container, which gives three panels and not
  // four.
  EXPECT_EQ(tela.Paineis[2].Pai, "pnlMaster");
  EXPECT_EQ(tela.Paineis[2].Alinhamento, TAlinhamento::Left);
  EXPECT_EQ(tela.Paineis[2].NomeTitulo, "lblOpcao_2");
  const TGrupos& cor = tela.Grupos[0];
  ASSERT_EQ(cor.Objs.size(), 2u);  // an unknown type creates nothing
  EXPECT_EQ(cor.Objs[0].Caption, "Opção\r\n1");
  EXPECT_TRUE(cor.Objs[0].ProntoTeste);
  EXPECT_TRUE(cor.ProntoTeste);
  const TGrupos& ano = tela.Grupos[1];
  // With no stored answer, the field's valor_default becomes the answer of the group.
  EXPECT_EQ(ano.Resposta, "2000");
  EXPECT_EQ(ano.Objs[0].LimiteSuperior, 2018);
  // The link is written as a control name and resolved to an index among the group's objects:
  // edtAno is object 0.
  EXPECT_EQ(ano.Objs[1].EditLinked, 0);
}

// The accented letters are given as byte escapes, so they do not depend on the encoding of this
// source. A hex escape runs on as long as hex digits follow; here the next letter is "o", which
// ends it.
TEST_F(OptionScreen, DescriptionWrittenInWindows1252ReadsItsAccents) {
  // "Opção" and "Não" as the older platform wrote them, one byte per accented letter.
  WriteText(dir_ / "desc.xml",
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?><opcoes><tela><titulo_PT>Op\xE7\xE3o</titulo_PT>"
            "<height>1</height><width>1</width><qtd_grupos>1</qtd_grupos>" +
                Grupo(1, "S", "K", {Btn("b", 1)}, "1", "N\xE3o") + "</tela></opcoes>");
  const TTelaDescrita tela = CriaObjetos(Origem("tela"));
  ASSERT_FALSE(tela.Falha) << *tela.Falha;
  EXPECT_EQ(tela.Titulo, "Opção");
  EXPECT_EQ(tela.Grupos[0].Titulo, "Não");
}

// A fault does not throw the description away: Falha is set, and the groups and objects completed
// before it remain. The table gives how many groups must be left and how many objects the last of
// them holds.
TEST_F(OptionScreen, DescriptionFaultKeepsWhatWasReadBeforeIt) {
  struct Caso {
    const char* nome;
    std::string tela;
    size_t grupos;
    size_t objsUltimo;
  };
  // A button that has everything except its valor; it stands between two good buttons in the case
  // below.
  const std::string semValor = "<tipo>btn</tipo><nome>b</nome><top>1</top><left>1</left><width>1</width><height>1</height>";
  std::string umGrupoDeDois = Tela("tela", {Grupo(1, "S", "K", {Btn("b1", 1)})});
  // The 13 characters replaced are "<qtd_grupos>" and its digit. The screen now announces two
  // groups but holds one, so the fault comes when the second is looked for and the first is kept.
  umGrupoDeDois.replace(umGrupoDeDois.find("<qtd_grupos>1"), 13, "<qtd_grupos>2");
  // Where the fault lies decides what is left. A bad height, a missing count or an empty
  // obrigatorio comes before the group is kept, which leaves 0 groups. A fault in an object leaves
  // the group with the objects before it: of b1, the one without valor and b3, only b1 remains.
  // "b1" and "B1" clash because control names are compared without regard to case, and adbProximo
  // is taken by a control of the screen itself.
  const std::vector<Caso> casos = {
      {"height not a number", "<tela><height>a</height><width>1</width><qtd_grupos>1</qtd_grupos></tela>", 0, 0},
      {"qtd_grupos missing", "<tela><height>1</height><width>1</width></tela>", 0, 0},
      {"missing group", umGrupoDeDois, 1, 1},
      {"obrigatorio empty", Tela("tela", {Grupo(1, "S", "K", {Btn("b1", 1)}, "")}), 0, 0},
      {"btn without valor", Tela("tela", {Grupo(1, "S", "K", {Btn("b1", 1), semValor, Btn("b3", 3)})}), 1, 1},
      {"control name used twice", Tela("tela", {Grupo(1, "S", "K", {Btn("b1", 1), Btn("B1", 2)})}), 1, 1},
      {"object named like a fixed control", Tela("tela", {Grupo(1, "S", "K", {Btn("adbProximo", 1)})}), 1, 0},
      {"missing up/down picture",
       Tela("tela", {Grupo(1, "S", "K", {"<tipo>btn_updwn</tipo><nome>u</nome><top>1</top><left>1</left><width>1</width>"
                                         "<height>1</height><glyph>nada.bmp</glyph><incremento>1</incremento>"})}),
       1, 0},
      {"edt_str without max_length",
       Tela("tela", {Grupo(1, "S", "K", {"<tipo>edt_str</tipo><nome>e</nome><top>1</top><left>1</left><width>1</width>"
                                         "<height>1</height><font_size>12</font_size>"})}),
       1, 0},
      {"edt_int with empty lim_inf",
       Tela("tela", {Grupo(1, "S", "K", {"<tipo>edt_int</tipo><nome>e</nome><top>1</top><left>1</left><width>1</width>"
                                         "<height>1</height><font_size>12</font_size><lim_sup>9</lim_sup>"
                                         "<valor_default>1</valor_default>"})}),
       1, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Descreve(caso.tela);
    const TTelaDescrita tela = CriaObjetos(Origem("tela"));
    EXPECT_TRUE(tela.Falha);
    // This must stop the test on a mismatch, since back() on an empty vector is undefined. The
    // cases that expect 0 groups skip the object count for the same reason.
    ASSERT_EQ(tela.Grupos.size(), caso.grupos);
    if (caso.grupos > 0) {
      EXPECT_EQ(tela.Grupos.back().Objs.size(), caso.objsUltimo);
    }
  }
}

// These elements accept bad text and fall back to a value, unlike the faults of the test above.
// Limits are checked directly first, then the font size and length of a memo through a whole
// description.
TEST_F(OptionScreen, LenientElementsOfTheFieldTypes) {
  struct Caso {
    std::string texto;
    std::optional<int> superior, inferior;
  };
  // Only the upper limit understands "ano_atual+1": with 2017 it gives 2018, while the lower limit
  // reads the same text as 0. Text that is no plain number, "-5" included, also gives 0. An empty
  // text gives no value at all, which is different from a limit of 0.
  const std::vector<Caso> limites = {
      {"ano_atual+1", 2018, 0}, {"2030", 2030, 2030}, {"20a0", 0, 0}, {"", std::nullopt, std::nullopt}, {"-5", 0, 0}};
  for (const Caso& caso : limites) {
    SCOPED_TRACE(caso.texto);
    EXPECT_EQ(LimiteSuperiorDe(caso.texto, 2017), caso.superior);
    EXPECT_EQ(LimiteInferiorDe(caso.texto), caso.inferior);
  }
  Descreve(Tela("tela", {Grupo(1, "S", "K",
                               {"<tipo>memo</tipo><nome>m</nome><top>1</top><left>1</left><width>1</width><height>1</height>"
                                "<font_size>grande</font_size><text>a¤b</text><max_length>x</max_length>",
                                "<tipo>edt_str</tipo><nome>e</nome><top>1</top><left>1</left><width>1</width><height>1</height>"
                                "<font_size>9</font_size><char_case>upper</char_case><max_length>8</max_length>"})}));
  const TTelaDescrita tela = CriaObjetos(Origem("tela"));
  ASSERT_FALSE(tela.Falha) << *tela.Falha;
  const TObj& memo = tela.Grupos[0].Objs[0];
  // "grande" is no size, so the memo takes 12; likewise the "x" in max_length becomes 0, which
  // means no limit. An edt_str without max_length is a fault instead.
  EXPECT_EQ(memo.TamanhoFonte, 12);
  EXPECT_EQ(memo.Texto, "a\r\nb");
  EXPECT_EQ(memo.MaxLength, 0);
  EXPECT_TRUE(tela.Grupos[0].Objs[1].Maiusculas);
  EXPECT_EQ(tela.Grupos[0].Objs[1].MaxLength, 8);
}

// Two kinds of sharing with different results: a repeated container is reused, whereas a repeated
// group panel name leaves that group without a panel and without objects, and no fault is
// reported.
TEST_F(OptionScreen, GroupsSharingAContainerAndAnExistingGroupPanel) {
  std::string segundo = Grupo(2, "S", "K2", {Btn("b2", 2)});
  std::string terceiro = Grupo(3, "S", "K3", {Btn("b3", 3)});
  terceiro.replace(terceiro.find("pnlGrupo3"), 9, "pnlGrupo1");  // a panel name that exists already
  Descreve(Tela("tela", {Grupo(1, "S", "K1", {Btn("b1", 1)}), segundo, terceiro}));
  const TTelaDescrita tela = CriaObjetos(Origem("tela"));
  ASSERT_FALSE(tela.Falha);
  ASSERT_EQ(tela.Paineis.size(), 3u);  // one container, two group panels side by side
  EXPECT_EQ(tela.Paineis[1].Pai, tela.Paineis[2].Pai);
  // The group stays in the list at its own index, so later code must expect a group with panel -1
  // and no objects. Its button b3 was not created.
  EXPECT_EQ(tela.Grupos[2].Painel, -1);
  EXPECT_TRUE(tela.Grupos[2].Objs.empty());
}

// Each case spoils one setting of an otherwise good origin. The screen must answer with that
// single notice, ask to be closed as cancelled and build nothing.
TEST_F(OptionScreen, OpeningNoticesCloseTheScreen) {
  Descreve(Tela("tela", {Grupo(1, "S", "K", {Btn("b", 1)})}));
  struct Caso {
    const char* nome;
    std::function<void(TOrigemTela&)> muda;
    const char* aviso;
  };
  // The cases share one folder, and the last one leaves behind the answer file checked after the
  // loop. The path in the fourth case lies in a folder that does not exist, so no file can be
  // created there.
  const std::vector<Caso> casos = {
      {"no node", [](TOrigemTela& o) { o.Node.clear(); }, kAvisoInformacoes},
      {"no answer file name", [](TOrigemTela& o) { o.IniResp.clear(); }, kAvisoInformacoes},
      {"description missing", [](TOrigemTela& o) { o.ArquivoXml += ".x"; }, kAvisoConfigAusente},
      {"answer file cannot be made", [](TOrigemTela& o) { o.IniResp += "/sem/pasta.ini"; }, kAvisoRespostaAusente},
      {"no language", [](TOrigemTela& o) { o.Idioma.clear(); }, kAvisoIdioma},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TOrigemTela origem = Origem("tela");
    caso.muda(origem);
    TTelaOpcoes tela;
    const TEfeito efeito = tela.Inicia(origem);
    EXPECT_EQ(efeito.Avisos, std::vector<std::string>{caso.aviso});
    EXPECT_EQ(efeito.Fechar, kResultadoCancelar);
    EXPECT_FALSE(tela.Construida());
  }
  // With no language the answer file was still created, with the vehicle not ready.
  EXPECT_EQ(ReadText(dir_ / "resp.ini"), "[Teste]\r\nProntoPraTeste=0\r\n");
}

// A click only changes the screen's memory and colours; the answer reaches the file with Next. For
// a chosen button two keys are written: the value under the group's key and the caption under the
// same key with "_desc".
TEST_F(OptionScreen, ChosenButtonWrittenByNextWithItsCaption) {
  Descreve(Tela("tela", {Grupo(1, "Veiculo", "Tipo", {Btn("b1", 1), Btn("b2", 2)}),
                         Grupo(2, "Veiculo", "Obs", {}, "0")}));
  TTelaOpcoes tela;
  ASSERT_TRUE(Abre(tela, "tela").Avisos.empty());
  ASSERT_TRUE(tela.Construida());
  EXPECT_TRUE(tela.BotaoClick({0, 1}).Avisos.empty());
  EXPECT_EQ(tela.Obj({0, 1}).Cor, TCorBotao::Selecionado);
  EXPECT_EQ(tela.Obj({0, 0}).Cor, TCorBotao::NaoSelecionado);
  const TEfeito fim = tela.Proximo();
  EXPECT_EQ(fim.Fechar, kResultadoProximo);
  EXPECT_EQ(Resposta("Veiculo", "Tipo"), "2");
  // The line break inside the caption is stored as a space, since an INI value has to stay on one
  // line.
  EXPECT_EQ(Resposta("Veiculo", "Tipo_desc"), "Opção 2");
  EXPECT_EQ(Resposta("Veiculo", "Obs"), "");  // an optional group without answer writes it empty
  EXPECT_EQ(Resposta("Veiculo", "Obs_desc"), "<ausente>");
  // Neither the screen nor the chosen button has pronto_teste, so the flag stays at the 0 set by
  // the opening.
  EXPECT_EQ(Resposta("Teste", "ProntoPraTeste"), "0");
}

// Next handles the groups in order and stops at the first required one without an answer. What it
// wrote before that stays written: K1 is in the file although the screen remains open, and K3 is
// not, although its button was pressed.
TEST_F(OptionScreen, RequiredGroupStopsNextAfterWritingTheGroupsBeforeIt) {
  Descreve(Tela("tela", {Grupo(1, "A", "K1", {Btn("b1", 1)}), Grupo(2, "A", "K2", {Btn("b2", 2)}, "1", ""),
                         Grupo(3, "A", "K3", {Btn("b3", 3)})}));
  TTelaOpcoes tela;
  Abre(tela, "tela");
  tela.BotaoClick({0, 0});
  tela.BotaoClick({2, 0});
  const TEfeito efeito = tela.Proximo();
  EXPECT_EQ(efeito.Avisos, std::vector<std::string>{"Opção não selecionada: Tela"});  // untitled group: screen title
  EXPECT_FALSE(efeito.Fechar);
  EXPECT_EQ(Resposta("A", "K1"), "1");
  EXPECT_EQ(Resposta("A", "K3"), "<ausente>");
}

// The screen hides its Next button, so a permitted choice does the work of Next at once: it writes
// the answer and closes. A forbidden button gives a notice with its caption and changes neither
// the colours nor the file.
TEST_F(OptionScreen, ForbiddenReadyAndSelfAdvancingButtons) {
  Descreve(Tela("auto", {Grupo(1, "T", "Tipo", {Btn("b1", 1, "<proibido>1</proibido>"),
                                                Btn("b2", 2, "<pronto_teste>1</pronto_teste>")})},
                "<btn_next_visible>0</btn_next_visible>"));
  TTelaOpcoes tela;
  Abre(tela, "auto");
  const TEfeito proibido = tela.BotaoClick({0, 0});
  EXPECT_EQ(proibido.Avisos, std::vector<std::string>{"Opção não permitida: Opção 1"});
  EXPECT_FALSE(proibido.Fechar);
  EXPECT_EQ(tela.Obj({0, 0}).Cor, TCorBotao::Layout);
  EXPECT_EQ(Resposta("T", "Tipo"), "<ausente>");

  const TEfeito escolhido = tela.BotaoClick({0, 1});
  EXPECT_EQ(escolhido.Fechar, kResultadoProximo);
  EXPECT_EQ(Resposta("T", "Tipo"), "2");
  // The mark comes from the button chosen, not from the screen, which has no pronto_teste of its
  // own.
  EXPECT_EQ(Resposta("Teste", "ProntoPraTeste"), "1");
}

TEST_F(OptionScreen, BackWritesNothingAndCancelOnlyTheReadyFlag) {
  Descreve(Tela("tela", {Grupo(1, "T", "Tipo", {Btn("b1", 1)})}, "<pronto_teste>1</pronto_teste>"));
  // The file starts with the flag at 1 and an older answer, so the reset by the opening and the
  // untouched answer can both be seen.
  WriteText(dir_ / "resp.ini", "[Teste]\r\nProntoPraTeste=1\r\n[T]\r\nTipo=9\r\n");
  {
    TTelaOpcoes tela;
    Abre(tela, "tela");
    EXPECT_EQ(Resposta("Teste", "ProntoPraTeste"), "0");  // reset by the opening
    tela.BotaoClick({0, 0});
    // The button was pressed, but Back drops the choice: the file still holds 9 and not 1.
    EXPECT_EQ(tela.Voltar().Fechar, kResultadoVoltar);
    EXPECT_EQ(Resposta("T", "Tipo"), "9");
  }
  {
    TTelaOpcoes tela;
    Abre(tela, "tela");
    tela.BotaoClick({0, 0});
    EXPECT_EQ(tela.Proximo().Fechar, kResultadoProximo);
    EXPECT_EQ(Resposta("Teste", "ProntoPraTeste"), "1");  // a group of a ready screen was passed
    // Cancel after a successful Next takes back only the flag; the answer 1 written by Next stays.
    EXPECT_EQ(tela.Cancelar().Fechar, kResultadoCancelar);
    EXPECT_EQ(Resposta("Teste", "ProntoPraTeste"), "0");
    EXPECT_EQ(Resposta("T", "Tipo"), "1");
  }
}

// Opening loads the stored answers into buttons, fields and memos, and Next writes them back. A
// group the user does not touch has to keep its value, even one that the screen cannot show.
TEST_F(OptionScreen, StoredAnswersShownAndWrittenBack) {
  Descreve(Tela("tela",
                {Grupo(1, "V", "Tipo", {Btn("b1", 1), Btn("b2", 2)}), Grupo(2, "V", "Cat", {Btn("c1", 1)}),
                 Grupo(3, "V", "Placa",
                       {"<tipo>edt_str</tipo><nome>edtPlaca</nome><top>1</top><left>1</left><width>1</width><height>1</height>"
                        "<font_size>9</font_size><max_length>8</max_length>"}),
                 Grupo(4, "V", "Nota",
                       {"<tipo>memo</tipo><nome>memA</nome><top>1</top><left>1</left><width>1</width><height>1</height>"
                        "<font_size>9</font_size><text>fixo</text><max_length>0</max_length>",
                        "<tipo>memo</tipo><nome>memB</nome><top>1</top><left>1</left><width>1</width><height>1</height>"
                        "<font_size>9</font_size><max_length>0</max_length>"})},
                "<focus>edtPlaca</focus>"));
  // A stored memo uses "¤" for its line breaks, because a real one would end the INI value. Cat=7
  // matches no button, as its group has only value 1.
  WriteText(dir_ / "resp.ini", "[V]\r\nTipo=2\r\nCat=7\r\nPlaca=ABC1234\r\nNota=linha 1¤linha 2\r\n");
  TTelaOpcoes tela;
  const TEfeito aberto = Abre(tela, "tela");
  EXPECT_EQ(aberto.Foco, "b2");  // the selected button takes the focus from the described one
  EXPECT_EQ(tela.Obj({0, 1}).Cor, TCorBotao::Selecionado);
  EXPECT_EQ(tela.Obj({0, 0}).Cor, TCorBotao::NaoSelecionado);
  EXPECT_EQ(tela.Obj({1, 0}).Cor, TCorBotao::Layout);  // a value no button carries selects none
  EXPECT_EQ(tela.Obj({2, 0}).Texto, "ABC1234");
  EXPECT_EQ(tela.Obj({3, 0}).Texto, "fixo");  // a memo with its own text keeps it
  EXPECT_EQ(tela.Obj({3, 1}).Texto, "linha 1\r\nlinha 2");
  tela.TextoAlterado({2, 0}, "XYZ9");
  // A lone LF is stored as "¤" as well, just like the CR LF given to the memo when it was loaded.
  tela.TextoAlterado({3, 1}, "um\ndois");
  EXPECT_EQ(tela.Proximo().Fechar, kResultadoProximo);
  EXPECT_EQ(Resposta("V", "Tipo"), "2");
  EXPECT_EQ(Resposta("V", "Tipo_desc"), "<ausente>");  // reloaded, not chosen: no caption to write
  // The unmatched 7 survives Next. Even without a selected button the group counts as answered, so
  // the required flag does not stop it.
  EXPECT_EQ(Resposta("V", "Cat"), "7");
  EXPECT_EQ(Resposta("V", "Placa"), "XYZ9");
  EXPECT_EQ(Resposta("V", "Nota"), "um¤dois");
}

// The plate becomes the test's folder: a plate that cannot is refused with a notice, the screen
// stays open and nothing of the group is written; a plate that can is written as typed.
TEST_F(OptionScreen, PlateThatCannotNameTheTestsFolderIsRefused) {
  // The max_length of 0 sets no limit on the field, so the plate of 300 letters reaches the check
  // made by Next.
  Descreve(Tela("placa", {Grupo(1, "Veiculo", "placa",
                                {"<tipo>edt_str</tipo><nome>edtPlaca</nome><top>1</top><left>1</left><width>1</width>"
                                 "<height>1</height><font_size>9</font_size><max_length>0</max_length>"})}));
  struct Case {
    std::string placa;
    const char* aviso;  // nullptr: accepted
  };
  // Control characters and excessive length are refused, each with its own notice; slashes, dots
  // and accented letters are accepted. The literals are split before "C" because C is a hex digit
  // and would otherwise be read as part of the escape.
  const std::vector<Case> cases = {
      {"ABC\t1234", kAvisoPlacaCaracteres},   {"AB\x1B" "C", kAvisoPlacaCaracteres},
      {"AB\x01" "C", kAvisoPlacaCaracteres},  {std::string(300, 'A'), kAvisoPlacaLonga},
      {"ABC/1..\\2", nullptr},               {"ÇÃO1234", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placa);
    // Each case starts from a known stored plate. A refused plate must leave "anterior" there, and
    // an accepted one must replace it.
    WriteText(dir_ / "resp.ini", "[Veiculo]\r\nplaca=anterior\r\n");
    DigitaEAvanca("placa", "placa", c.placa, c.aviso, "anterior");
  }
}

// The vehicle's opacity limit judges an official diesel test: a typed limit that is no number above
// 0 is refused and nothing of the group is written; an empty one is left to the group's required
// flag; either decimal separator is a limit.
TEST_F(OptionScreen, OpacityLimitThatIsNoNumberAboveZeroIsRefused) {
  struct Case {
    const char* obrigatorio;
    std::string limite;
    const char* aviso;  // nullptr: accepted and written as typed
  };
  // The notice for an unanswered group ends with the group's title. The string must outlive the
  // table below, which keeps only the pointer from c_str().
  const std::string opcaoNSelec = std::string(kOpcaoNSelec) + " Opacidade";
  // "0,00" and a lone "," are refused because neither is above 0, while "2," counts as 2. An empty
  // text gets the ordinary notice of a required group when obrigatorio is "1" and is written empty
  // when it is "0"; a typed "0" is refused even in an optional group.
  const std::vector<Case> cases = {
      {"1", "0", kAvisoOpacidadeMax},   {"1", "0,00", kAvisoOpacidadeMax}, {"1", ",", kAvisoOpacidadeMax},
      {"1", "-1,5", kAvisoOpacidadeMax}, {"0", "0", kAvisoOpacidadeMax},  {"1", "", opcaoNSelec.c_str()},
      {"1", "1,5", nullptr},             {"1", "0.8", nullptr},            {"1", "2,", nullptr},
      {"0", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.obrigatorio) + " '" + c.limite + "'");
    Descreve(Tela("opacidade_max", {Grupo(1, "Veiculo", "OpacMax",
                                          {"<tipo>edt_str</tipo><nome>edtOpacMax</nome><top>1</top><left>1</left>"
                                           "<width>1</width><height>1</height><font_size>9</font_size>"
                                           "<is_float>1</is_float><max_length>5</max_length>"},
                                          c.obrigatorio, "Opacidade")}));
    // Starts each case without an OpacMax key, so a refused limit must leave the key missing and
    // not merely empty.
    WriteText(dir_ / "resp.ini", "[Veiculo]\r\nTipo=2\r\n");
    DigitaEAvanca("opacidade_max", "OpacMax", c.limite, c.aviso, "<ausente>");
  }
}

// A stored answer of an integer field has to be a number. With "dois" the opening ends in Falha:
// no screen is built and there is no request to close, unlike the openings that end with a notice.
TEST_F(OptionScreen, StoredNumberThatIsNotANumberEndsTheOpening) {
  Descreve(Tela("tela", {Grupo(1, "V", "Ano",
                               {"<tipo>edt_int</tipo><nome>edtAno</nome><top>1</top><left>1</left><width>1</width>"
                                "<height>1</height><font_size>9</font_size><lim_sup>9</lim_sup><lim_inf>0</lim_inf>"
                                "<valor_default>1</valor_default>"})}));
  WriteText(dir_ / "resp.ini", "[Teste]\r\nProntoPraTeste=1\r\n[V]\r\nAno=dois\r\n");
  TTelaOpcoes tela;
  const TEfeito efeito = Abre(tela, "tela");
  EXPECT_TRUE(efeito.Falha);
  EXPECT_FALSE(efeito.Fechar);
  EXPECT_FALSE(tela.Construida());
  // The flag is still 1, so the reset must come after the stored answers have been read. Moving it
  // earlier would change the file on a failed opening.
  EXPECT_EQ(Resposta("Teste", "ProntoPraTeste"), "1");  // not reset by a failed opening
}

// A step that would leave the limits is dropped whole, not shortened to reach the limit. The field
// starts at 10 with a lower limit of 5.
TEST_F(OptionScreen, UpDownStepsStayWithinTheLimits) {
  WriteText(dir_ / "imgs/seta.bmp", "x");
  // Builds a button linked to edtN; the sign of the step gives the direction, so up and down are
  // the same type of object.
  const auto updown = [](const std::string& nome, int passo) {
    return "<tipo>btn_updwn</tipo><nome>" + nome + "</nome><top>1</top><left>1</left><width>1</width><height>1</height>"
           "<glyph>seta.bmp</glyph><link>edtN</link><incremento>" + std::to_string(passo) + "</incremento>";
  };
  struct Caso {
    const char* nome;
    std::string limSup;
    std::vector<int> cliques;  // indices of the buttons pressed: 0 up by 5, 1 down by 5, 2 unlinked
    int esperado;
  };
  // With limits 5 and 20, two steps up go 10, 15, 20 and a third, to 25, is ignored. One step down
  // reaches 5, and a second, to 0, is ignored. "2a" reads as an upper limit of 0, so even 15 is
  // too high. The last button links to edtX, which does not exist here.
  const std::vector<Caso> casos = {
      {"up within", "20", {0, 0}, 20},
      {"up past the upper limit stays", "20", {0, 0, 0}, 20},
      {"down to the lower limit", "20", {1}, 5},
      {"down past the lower limit stays", "20", {1, 1}, 5},
      {"letters in lim_sup: no step up", "2a", {0}, 10},
      {"unlinked button changes nothing", "20", {2}, 10},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Next stores N in every case. Without this reset the next case would open at that value and
    // not at the default of 10.
    WriteText(dir_ / "resp.ini", "");  // no answer stored by the case before
    Descreve(Tela("tela", {Grupo(1, "V", "N",
                                 {"<tipo>edt_int</tipo><nome>edtN</nome><top>1</top><left>1</left><width>1</width>"
                                  "<height>1</height><font_size>9</font_size><lim_sup>" + caso.limSup +
                                      "</lim_sup><lim_inf>5</lim_inf><valor_default>10</valor_default>",
                                  updown("adbMais", 5), updown("adbMenos", -5),
                                  "<tipo>btn_updwn</tipo><nome>solto</nome><top>1</top><left>1</left><width>1</width>"
                                  "<height>1</height><glyph>seta.bmp</glyph><link>edtX</link><incremento>1</incremento>"})}));
    TTelaOpcoes tela;
    Abre(tela, "tela");
    ASSERT_TRUE(tela.Construida());
    // Object 0 is the number field itself, so button 0 of the table is object 1 of the group.
    for (const int clique : caso.cliques) tela.UpDownClick({0, clique + 1});
    EXPECT_EQ(tela.Obj({0, 0}).ValorInt, caso.esperado);
    EXPECT_EQ(tela.Proximo().Fechar, kResultadoProximo);
    EXPECT_EQ(Resposta("V", "N"), std::to_string(caso.esperado));
  }
}

// Adds a fuel file and a screen whose group has no objects of its own: its buttons come from the
// sections of Combustiveis.ini. A fuel is offered when the digit of the vehicle type occurs in
// TipoVei and it has a description in the language of the screen.
class FuelScreen : public OptionScreen {
 protected:
  void SetUp() override {
    // Combinacoes lists the fuels that may already be chosen when this one is added. The lists
    // need not mirror each other: section 4 accepts 1 and 2, but neither of those accepts 4.
    WriteText(dir_ / "Combustiveis.ini",
              "[1]\r\nDescricaoPT=Gasolina\r\nTipoVei=0134\r\nCombinacoes=2\r\n"
              "[2]\r\nDescricaoPT=Álcool\r\nTipoVei=0134\r\nCombinacoes=1\r\n"
              "[3]\r\nDescricaoPT=Diesel\r\nTipoVei=2\r\nCombinacoes=\r\n"
              "[4]\r\nDescricaoPT=GNV\r\nTipoVei=01\r\nCombinacoes=1|2\r\n"
              "[5]\r\nDescricaoEN=Only English\r\nTipoVei=01\r\n");
    // The height of 999 and the ident are not used by the fuel screen: the height follows from the
    // rows of buttons, and the key stays empty because the fuels are stored under numbered keys.
    Descreve("<combust><titulo_PT>Combustível</titulo_PT><height>999</height><width>590</width><qtd_grupos>1"
             "</qtd_grupos><grupo_1><grupo_master><nome>pnl_combust</nome><align>client</align></grupo_master>"
             "<grupo_btn><titulo_PT>Combustíveis</titulo_PT><sessao>Combustiveis</sessao><obrigatorio>1</obrigatorio>"
             "<ident>ignorado</ident><nome>pnlOpcoes_01_01</nome><align>client</align></grupo_btn></grupo_1></combust>");
  }
};

TEST_F(FuelScreen, ButtonsOfTheVehicleTypeAndTheirCombinations) {
  WriteText(dir_ / "resp.ini", "[Veiculo]\r\nTipo=1\r\n");
  TTelaOpcoes tela;
  ASSERT_TRUE(Abre(tela, "combust").Avisos.empty());
  const TTelaDescrita& d = tela.Tela();
  ASSERT_TRUE(d.Combustiveis);
  EXPECT_EQ(d.Grupos[0].Identif, "");
  ASSERT_EQ(d.Grupos[0].Objs.size(), 3u);  // Diesel is not for type 1; section 5 has no Portuguese text
  // The name counts the buttons made, so the third ends in 03, while its value is the section
  // number, 4. The two differ as soon as a section is skipped.
  EXPECT_EQ(d.Grupos[0].Objs[2].Nome, "adbOpcoes_01_01_03");
  EXPECT_EQ(d.Grupos[0].Objs[2].Valor, 4);
  // One row of buttons, below the group's title (30 pixels, as over the objects of other screens).
  EXPECT_EQ(d.Altura, 185 + 30);
  EXPECT_EQ(d.Grupos[0].Objs[0].Geometria.top, 30);
  // The third button made sits in the third column even though section 3 was skipped.
  EXPECT_EQ(d.Grupos[0].Objs[2].Geometria.left, 390);

  tela.BotaoClick({0, 0});  // petrol
  tela.BotaoClick({0, 1});  // ethanol combines with petrol
  // The codes are joined with "|" in the order of the clicks. The second fuel joins because "1" is
  // in its Combinacoes.
  EXPECT_EQ(tela.Tela().Grupos[0].Resposta, "1|2");
  EXPECT_EQ(tela.Obj({0, 0}).Cor, TCorBotao::Selecionado);
  EXPECT_EQ(tela.Obj({0, 1}).Cor, TCorBotao::Selecionado);
  tela.BotaoClick({0, 2});  // a third fuel starts over
  // Two fuels are the most an answer holds: section 4 lists both 1 and 2, yet pressing it replaces
  // them.
  EXPECT_EQ(tela.Tela().Grupos[0].Resposta, "4");
  EXPECT_EQ(tela.Obj({0, 0}).Cor, TCorBotao::NaoSelecionado);
  tela.BotaoClick({0, 0});  // "4" is not among petrol's combinations
  EXPECT_EQ(tela.Tela().Grupos[0].Resposta, "1");
  tela.BotaoClick({0, 2});  // "1" is among GNV's
  // Order matters. Pressing 1 after 4 started over, since section 1 lists only 2; pressing 4 after
  // 1 combines, since section 4 lists 1.
  EXPECT_EQ(tela.Tela().Grupos[0].Resposta, "1|4");

  // Puts three older fuels in the file while the screen is open. The new answer has two, so key 2
  // would remain and add a fuel if Next only overwrote keys 0 and 1.
  WriteText(dir_ / "resp.ini", ReadText(dir_ / "resp.ini") + "[Combustiveis]\r\n0=3\r\n1=2\r\n2=1\r\n");
  EXPECT_EQ(tela.Proximo().Fechar, kResultadoProximo);
  EXPECT_EQ(Resposta("Combustiveis", "0"), "1");
  EXPECT_EQ(Resposta("Combustiveis", "1"), "4");
  EXPECT_EQ(Resposta("Combustiveis", "2"), "<ausente>");  // the section was erased first
}

// A description whose answer section the file cannot hold: Next says so and the stored fuels stay.
TEST_F(FuelScreen, AnswerSectionTheFileCannotHoldIsRefusedWithNothingErased) {
  // The "]" would end the section header early, so this name cannot be written to an INI file and
  // read back.
  Descreve("<combust><titulo_PT>Combustível</titulo_PT><height>999</height><width>590</width><qtd_grupos>1"
           "</qtd_grupos><grupo_1><grupo_master><nome>pnl_combust</nome><align>client</align></grupo_master>"
           "<grupo_btn><titulo_PT>Combustíveis</titulo_PT><sessao>Comb]ustiveis</sessao><obrigatorio>1</obrigatorio>"
           "<nome>pnlOpcoes_01_01</nome><align>client</align></grupo_btn></grupo_1></combust>");
  WriteText(dir_ / "resp.ini", "[Veiculo]\r\nTipo=1\r\n[Combustiveis]\r\n0=2\r\n");
  TTelaOpcoes tela;
  Abre(tela, "combust");
  // A fuel must be chosen, or Next would stop at the required group before it tried to write.
  tela.BotaoClick({0, 0});
  const TEfeito efeito = tela.Proximo();
  EXPECT_FALSE(efeito.Fechar);
  ASSERT_EQ(efeito.Avisos.size(), 1u);
  // Only the start of the notice is compared; whatever text follows it is left open.
  EXPECT_EQ(efeito.Avisos[0].rfind(kAvisoGravacao, 0), 0u);
  EXPECT_EQ(Resposta("Combustiveis", "0"), "2");
}

// The stored codes are taken in key order: 2 is kept, 9 has no button, 1 completes the pair, and 4
// comes too late for the answer.
TEST_F(FuelScreen, StoredFuelsSelectedAgain) {
  WriteText(dir_ / "resp.ini", "[Veiculo]\r\nTipo=0\r\n[Combustiveis]\r\n0=2\r\n1=9\r\n2=1\r\n3=4\r\n");
  TTelaOpcoes tela;
  Abre(tela, "combust");
  ASSERT_EQ(tela.Tela().Grupos[0].Objs.size(), 3u);
  EXPECT_EQ(tela.Tela().Grupos[0].Resposta, "2|1");  // 9 matches no button; a third code is left out
  EXPECT_EQ(tela.Obj({0, 0}).Cor, TCorBotao::Selecionado);
  EXPECT_EQ(tela.Obj({0, 1}).Cor, TCorBotao::Selecionado);
  // The colour goes by the stored codes, so this button is shown as selected although the answer
  // "2|1" does not hold its code.
  EXPECT_EQ(tela.Obj({0, 2}).Cor, TCorBotao::Selecionado);
}

// Three things the fuel screen needs, taken away one at a time. Each gives its own notice, but the
// screen is not closed as it is for a missing description.
TEST_F(FuelScreen, MissingVehicleTypeFuelFileOrBaseFolder) {
  {
    WriteText(dir_ / "resp.ini", "[Veiculo]\r\nTipo=\r\n");
    TTelaOpcoes tela;
    EXPECT_EQ(Abre(tela, "combust").Avisos, std::vector<std::string>{"Tipo de veículo não selecionado"});
    EXPECT_TRUE(tela.Tela().Grupos[0].Objs.empty());
    // The group was read with its title and required flag but has no buttons, so Next refuses with
    // the ordinary notice of an unanswered group.
    EXPECT_EQ(tela.Proximo().Avisos, std::vector<std::string>{"Opção não selecionada: Combustíveis"});
  }
  {
    // The vehicle type is valid again, so the notice can only come from the missing fuel file.
    WriteText(dir_ / "resp.ini", "[Veiculo]\r\nTipo=0\r\n");
    TOrigemTela origem = Origem("combust");
    origem.IniComb = dir_ / "nada.ini";
    TTelaOpcoes tela;
    EXPECT_EQ(tela.Inicia(origem).Avisos, std::vector<std::string>{"Arquivo de configuração de combustíveis"});
  }
  {
    TOrigemTela origem = Origem("combust");
    origem.PathNorma.clear();
    TTelaOpcoes tela;
    const TEfeito efeito = tela.Inicia(origem);
    EXPECT_EQ(efeito.Avisos, std::vector<std::string>{"Caminho do arquivo de combustiveis não encontrado"});
    EXPECT_FALSE(efeito.Fechar);  // the screen stays open and empty
    EXPECT_TRUE(tela.Tela().Grupos.empty());
    EXPECT_FALSE(tela.Tela().CaptionVoltar);  // the shared captions were not read
  }
}

TEST(OptionScreenText, LanguageCodesAndDecimalFilter) {
  // Language names map to their codes, and a two-letter text is returned as it stands, even one
  // that names no known language. An empty or unknown name gives Portuguese.
  const std::vector<std::pair<std::string, std::string>> idiomas = {
      {"Português", "PT"}, {"English", "EN"}, {"Español", "ES"}, {"EN", "EN"}, {"xx", "xx"}, {"", "PT"}, {"Deutsch", "PT"}};
  for (const auto& [idioma, sigla] : idiomas) EXPECT_EQ(SiglaIdiomaTela(idioma), sigla) << idioma;

  struct Caso {
    std::string texto;
    char c;
    bool aceito;
  };
  // The filter judges one key against the text already there. Either separator is accepted once,
  // and after one of them the other is refused too. Backspace and Enter pass, as they arrive as
  // characters; letters and the minus sign do not.
  const std::vector<Caso> casos = {{"", '7', true},     {"1", ',', true},   {"1,5", '.', false}, {"1.5", ',', false},
                                   {"1,5", '\b', true}, {"1", '\r', true}, {"1", 'a', false},   {"1", '-', false}};
  for (const Caso& caso : casos) EXPECT_EQ(AceitaDecimal(caso.texto, caso.c), caso.aceito) << caso.texto << caso.c;
}

// A memo with a largest length: a change past it keeps the text that was there and takes what fits
// of the insertion (never half a surrogate pair), and says so.
TEST(OptionScreenText, MemoChangePastItsLimitKeepsTheTextAndTakesWhatFits) {
  struct Caso {
    const char* nome;
    std::u16string anterior, novo;
    // The two texts alone may not show what was inserted, as with "ab" becoming "abXab", so the
    // cursor is needed to settle it.
    size_t cursor;  // where the widget's cursor stands after the change
    // Counted in UTF-16 units, with 0 for no limit. An emoji outside the basic plane takes two of
    // them.
    size_t maximo;
    std::u16string texto;
    size_t cursorFinal;
    bool cortado;
  };
  const std::u16string mil(1000, u'a');
  const std::u16string colagem(2000, u'b');
  // The room is the limit less the text that was kept. In "início fim", 10 units are kept of 13,
  // so 3 units enter and the cursor ends after them, at 9. Replacing "cd" keeps 4 units of 6, so
  // only "XY" enters. In the surrogate case 3 units are free, but the second emoji would be cut in
  // half, so only one enters and the text ends at 4.
  const std::vector<Caso> casos = {
      {"paste into an empty memo", u"", colagem, 2000, 1000, colagem.substr(0, 1000), 1000, true},
      {"paste that fits", u"abc", u"abcdef", 6, 6, u"abcdef", 6, false},
      {"no limit", u"", colagem, 2000, 0, colagem, 2000, false},
      {"typing in the middle of a full memo", mil, mil.substr(0, 10) + u"x" + mil.substr(10), 11, 1000, mil, 10, true},
      {"paste in the middle keeps the end", u"início fim", u"início XYZW fim", 11, 13, u"início XY fim", 9, true},
      // The cursor tells where "abX" or "Xab" was pasted into "ab".
      {"paste at the end", u"ab", u"abXab", 5, 4, u"abXa", 4, true},
      {"paste at the start", u"ab", u"abXab", 3, 4, u"abab", 2, true},
      {"selection replaced by a longer paste", u"abcdef", u"abXYZef", 5, 6, u"abXYef", 4, true},
      {"a pair is not split", u"ab", u"ab\U0001F600\U0001F600", 6, 5, u"ab\U0001F600", 4, true},
      {"a stored text already too long", u"", u"0123456789", 0, 4, u"0123", 4, true},
  };
  for (const Caso& c : casos) {
    const TTextoLimitado r = LimitaTexto(c.anterior, c.novo, c.cursor, c.maximo);
    EXPECT_TRUE(r.Texto == c.texto) << c.nome;
    EXPECT_EQ(r.Cursor, c.cursorFinal) << c.nome;
    EXPECT_EQ(r.Cortado, c.cortado) << c.nome;
  }
  EXPECT_EQ(AvisoTextoCheio("PT", 1000),
            "O texto está cheio: este campo aceita até 1000 caracteres.\nO que passou disso não entrou.");
  EXPECT_NE(AvisoTextoCheio("EN", 1000).find("up to 1000 characters"), std::string::npos);
  // A code without a text of its own falls back to Portuguese. The fallback is needed here because
  // SiglaIdiomaTela lets "xx" through.
  EXPECT_EQ(AvisoTextoCheio("xx", 5), AvisoTextoCheio("PT", 5));
}

// Panels are placed by kind and not purely by list order: every top one first, then the left ones,
// then the client in what remains. Within a kind the list order holds.
TEST(OptionScreenPanels, DockedLikeTheirAlignmentSays) {
  using A = TAlinhamento;
  // Two "top" containers, two "left" group panels side by side, a client filling the rest and an
  // unaligned panel keeping its bounds.
  const std::vector<TFilhoAlinhado> filhos = {{A::Top, {0, 0, 0, 90}},   {A::Left, {0, 0, 190, 0}},
                                              {A::Client, {5, 5, 5, 5}}, {A::Top, {0, 0, 0, 30}},
                                              {A::Left, {0, 0, 190, 0}}, {A::Nenhum, {7, 8, 185, 41}}};
  // Worked for an area of 570 by 200. The top panels take 90 and 30, so the rest starts at 120 and
  // is 80 high, even for the panels listed before the second top one. The left panels stand at 0
  // and 190, and the client gets 570 - 380 = 190. Bounds are in the order top, left, width,
  // height.
  const std::vector<TGeometria> esperado = {{0, 0, 570, 90},    {120, 0, 190, 80},  {120, 380, 190, 80},
                                            {90, 0, 570, 30},   {120, 190, 190, 80}, {7, 8, 185, 41}};
  const std::vector<TGeometria> dispostos = DispoeAlinhados(570, 200, filhos);
  // The results come back in the order of the input, one per panel, and the loop below indexes
  // both vectors, so a different size must stop the test here.
  ASSERT_EQ(dispostos.size(), esperado.size());
  for (size_t i = 0; i < esperado.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dispostos[i].top, esperado[i].top);
    EXPECT_EQ(dispostos[i].left, esperado[i].left);
    EXPECT_EQ(dispostos[i].width, esperado[i].width);
    EXPECT_EQ(dispostos[i].height, esperado[i].height);
  }
}

}  // namespace

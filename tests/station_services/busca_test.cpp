// The result search's logic without widgets or files: filter, order, debounce, column and bar
// geometry, the cursor after a deletion, the texts and the integrity-check decision.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "busca/abertura_teste.h"
#include "busca/debounce_pesquisa.h"
#include "busca/exclusao_cursor.h"
#include "busca/filtro_busca.h"
#include "busca/geometria_busca.h"
#include "busca/resultados_busca.h"
#include "busca/textos_busca.h"
#include "messages/catalogue.h"

namespace {

using namespace fumetra::services::busca;

// Builds a record with defaults for the fields a test does not care about. Those defaults can
// match a filter too: the letter a is found in the result Aprovado.
TRegistroIndice Registro(int64_t cod, std::string placa, std::string proprietario, std::string resultado = "Aprovado",
                         std::string data = "05/03/2016 14:07:09", std::string teste = "Teste K7") {
  return {cod, std::move(placa), std::move(proprietario), std::move(resultado), std::move(data), std::move(teste), ""};
}

// Lists the codes in display order, after filter and sort, so one comparison checks both which
// records are shown and where.
std::vector<int64_t> Codigos(const TResultadosBusca& r) {
  std::vector<int64_t> codigos;
  r.ParaCada([&](const TRegistroIndice& reg) { codigos.push_back(reg.cod); });
  return codigos;
}

TEST(FiltroBusca, SelectsByTheFieldsItsKindOfTextNames) {
  const TRegistroIndice reg = Registro(7, "ABC1234", "JOÃO DA SILVA", "Reprovado", "05/03/2016 14:07:09", "Teste Opa");
  struct Caso {
    const char* texto;
    bool aceito;
  };
  const Caso casos[] = {
      {"", true},
      {"   ", true},
      {"abc1", true},         // plate, any case
      {" ABC1234 ", true},    // trimmed
      {"1234", true},         // digits: plate
      {"2016", true},         // digits: date
      {"0703", false},        // digits never reach the owner or the test
      {"reprov", true},       // result
      {"opa", true},          // test
      {"14:07", true},        // date
      {"joão", true},         // owner: ã as a wildcard, case folded
      {"silva", true},
      {"jo%silva", true},     // a typed '%' is a wildcard as well
      {"maria", false},
      {"o'brien", false},     // a quote is only a character
      {"ABC1234X", false},
  };
  for (const Caso& c : casos) {
    // The typed text is turned into a filter and the record's fields are folded to one letter
    // case; Aceita compares the two prepared forms. The code is passed separately because it can
    // exclude a record by itself.
    EXPECT_EQ(Aceita(MontaFiltro(c.texto), reg.cod, DobraCampos(reg)), c.aceito) << c.texto;
  }
}

TEST(FiltroBusca, AccentedLettersAreWildcardsOnlyForTheOwner) {
  const TRegistroIndice capitais = Registro(1, "XYZ0001", "JOÃO");
  const TRegistroIndice semAcento = Registro(2, "XYZ0002", "Joao");
  const TRegistroIndice outro = Registro(3, "XYZ0003", "Jose");
  // For the owner the accented letter works like %, so the text becomes the runs "jo" and "o".
  // Both are found in order in joão and in joao, but Jose has no o after its "jo".
  const TFiltroBusca filtro = MontaFiltro("joão");
  EXPECT_TRUE(Aceita(filtro, 1, DobraCampos(capitais)));
  EXPECT_TRUE(Aceita(filtro, 2, DobraCampos(semAcento)));
  EXPECT_FALSE(Aceita(filtro, 3, DobraCampos(outro)));

  // The plate is matched as typed: an accent there is a letter, not a wildcard.
  const TRegistroIndice placa = Registro(4, "SÃO1234", "Pedro");
  const TRegistroIndice placaSemAcento = Registro(5, "SAO1234", "Pedro");
  // Letter case is folded for accented letters as well, so the lower-case text finds the
  // upper-case plate.
  EXPECT_TRUE(Aceita(MontaFiltro("são"), 4, DobraCampos(placa)));
  EXPECT_FALSE(Aceita(MontaFiltro("são"), 5, DobraCampos(placaSemAcento)));
}

TEST(FiltroBusca, RecordsWithoutAPositiveCodeAreNeverListed) {
  for (const int64_t cod : {0, -1}) {
    const TRegistroIndice reg = Registro(cod, "ABC1234", "Ana");
    // Even the empty filter, which accepts every other record, refuses these, so the code is
    // tested independently of the text.
    EXPECT_FALSE(Aceita(MontaFiltro(""), cod, DobraCampos(reg)));
    EXPECT_FALSE(Aceita(MontaFiltro("abc"), cod, DobraCampos(reg)));
  }
}

TEST(FiltroBusca, PatternRunsAreFoundInOrder) {
  // The text between % signs splits into runs, each searched for after the end of the previous
  // one. Here "jo" is found at position 0 and "o" at position 3. A pattern without runs, such as
  // "" or "%%", matches anything.
  EXPECT_TRUE(ContemPadrao("joao da silva", "jo%o"));
  EXPECT_TRUE(ContemPadrao("abc", ""));
  EXPECT_TRUE(ContemPadrao("abc", "%%"));
  // Both runs occur, but silva comes before joao and nothing is left to search after it.
  EXPECT_FALSE(ContemPadrao("silva joao", "joao%silva"));
  EXPECT_FALSE(ContemPadrao("", "a"));
}

TEST(ResultadosBusca, OpensInCodeOrderAndTitleClicksSort) {
  TResultadosBusca r;
  // The file order is 3, 1, 0, 2. Code 0 is dropped and the rest open sorted by code.
  r.Carrega({Registro(3, "bbb", "Carla", "R", "02/01/2020 10:00:00"), Registro(1, "CCC", "Ana"),
             Registro(0, "ZZZ", "continuo"), Registro(2, "aaa", "Bia")});
  EXPECT_EQ(Codigos(r), (std::vector<int64_t>{1, 2, 3}));

  r.Ordena(OrdemDoTitulo(TCampoBusca::data));  // newest (highest code) first
  // Records 1 and 2 have the same date, yet 2 comes first, which shows that the code decides here.
  EXPECT_EQ(Codigos(r), (std::vector<int64_t>{3, 2, 1}));
  r.Ordena(OrdemDoTitulo(TCampoBusca::placa));  // ascending, without regard to case
  // A comparison that respected case would put CCC before aaa.
  EXPECT_EQ(Codigos(r), (std::vector<int64_t>{2, 3, 1}));

  // The order and the filter survive a reload.
  r.AplicaFiltro("a");
  r.Carrega({Registro(2, "aaa", "Bia"), Registro(5, "abc", "Dan"), Registro(4, "xyz", "Eva")});
  // The plate order chosen earlier still holds for the new records: aaa, abc, xyz. Record 4 passes
  // the filter through a field other than its plate.
  EXPECT_EQ(Codigos(r), (std::vector<int64_t>{2, 5, 4}));
  // A new filter replaces the previous one and is applied to all loaded records, so clearing it
  // later brings back all three.
  r.AplicaFiltro("ab");
  EXPECT_EQ(Codigos(r), (std::vector<int64_t>{5}));
  r.AplicaFiltro("");
  EXPECT_EQ(r.Quantidade(), 3u);
}

TEST(ResultadosBusca, EqualValuesKeepTheFileOrder) {
  TResultadosBusca r;
  r.Carrega({Registro(4, "P", "x", "Reprovado"), Registro(2, "P", "x", "Aprovado"), Registro(9, "P", "x", "aprovado"),
             Registro(1, "P", "x", "Reprovado")});
  r.Ordena(OrdemDoTitulo(TCampoBusca::resultado));
  // Ignoring case, 2 and 9 tie, and so do 4 and 1. Record 4 stays before 1 because the file has
  // them that way; falling back to the code would swap them.
  EXPECT_EQ(Codigos(r), (std::vector<int64_t>{2, 9, 4, 1}));
}

TEST(DebouncePesquisa, AppliesOnceAfterMoreThan200QuietMilliseconds) {
  TDebouncePesquisa d;
  // The time is passed in as milliseconds, so the test needs no waiting and can hit the limit
  // exactly.
  d.TeclaPressionada(1000);
  EXPECT_FALSE(d.Verifica(1020));
  // Each key restarts the wait: at 1300 the first key is 300 ms old, but this one only 200, and
  // the limit itself is not enough.
  d.TeclaPressionada(1100);  // the operator goes on typing
  EXPECT_FALSE(d.Verifica(1200));
  EXPECT_FALSE(d.Verifica(1300));  // 200 ms: still waiting
  EXPECT_EQ(d.TempoSilencio(), 200u);
  EXPECT_TRUE(d.Verifica(1301));
  // A tick before the key (never on a monotonic clock) waits rather than applying.
  d.TeclaPressionada(5000);
  // Unsigned arithmetic would turn 4000 - 5000 into a huge silence and apply the filter at once.
  EXPECT_FALSE(d.Verifica(4000));
}

TEST(GeometriaBusca, ColumnsOnlyGrowAndTheOwnerTakesTheRest) {
  // Measures below the initial widths keep them; a wide plate widens its column.
  TLargurasColunas medidas{10, 200, 10, 10, 10, 10};
  const TLargurasColunas a = AjustaColunas(kLargurasIniciais, medidas, 1200, 35);
  // The measured 200 gets a margin of 20. The other columns measure 10 and keep their initial
  // widths.
  EXPECT_EQ(a[1], 220);
  EXPECT_EQ(a[0], 50);
  const int outras = 50 + 220 + 90 + 120 + 130;
  // The owner gets 1200 - 42 - 610 = 548. The scroll bar passed in is 35, below the minimum
  // allowance; the 60 in the next check exceeds it and is used as given.
  EXPECT_EQ(a[2], 1200 - 42 - outras);  // the scroll bar's allowance is at least 42
  EXPECT_EQ(AjustaColunas(kLargurasIniciais, {}, 1200, 60)[2], 1200 - 60 - (50 + 120 + 90 + 120 + 130));
  // A narrow grid leaves the owner 120, never a negative width.
  EXPECT_EQ(AjustaColunas(kLargurasIniciais, medidas, 500, 35)[2], 120);
}

TEST(GeometriaBusca, MeasuresTheLongerOfTextAndTitle) {
  std::vector<std::string> medidos;
  TMedidaColunas m({"Código", "Placa", "Proprietário", "Resultado", "data", "teste"}, [&](std::string_view t) {
    medidos.emplace_back(t);
    return static_cast<int>(t.size()) * 10;
  });
  m.Adiciona(Registro(12, "ABC1234", "Ana", "Aprovado", "05/03/2016 14:07:09", "T"));
  // Each column measures one text, the longer of title and value, which makes six calls for the
  // record instead of twelve. "Resultado" beats "Aprovado" by one letter, while the plate and the
  // date beat their titles.
  EXPECT_EQ(medidos, (std::vector<std::string>{"Código", "ABC1234", "Proprietário", "Resultado",
                                               "05/03/2016 14:07:09", "teste"}));
  EXPECT_EQ(m.Larguras()[1], 70);
}

TEST(GeometriaBusca, BarAndFontFollowTheOrientation) {
  const TGeometriaBarra paisagem = GeometriaBarra(1280, 800);
  EXPECT_EQ(paisagem.alturaBarra, 66);
  EXPECT_EQ(paisagem.fechar.top, 5);
  // In landscape the buttons form one row, from left to right excluir, visualizar, fechar, with
  // gaps of 10. Positions are checked against each other, so the row may move as a whole.
  EXPECT_EQ(paisagem.visualizar.left + paisagem.visualizar.width + 10, paisagem.fechar.left);
  EXPECT_EQ(paisagem.excluir.left + 56 + 10, paisagem.visualizar.left);
  EXPECT_EQ(paisagem.excluir.top, 5);

  // In portrait the bar is higher and has two rows: visualizar sits above fechar in the same
  // column, and excluir stands to the left of fechar in the lower row.
  const TGeometriaBarra retrato = GeometriaBarra(800, 1280);
  EXPECT_EQ(retrato.alturaBarra, 128);
  EXPECT_EQ(retrato.visualizar.top, 5);
  EXPECT_EQ(retrato.visualizar.left, retrato.fechar.left);
  EXPECT_EQ(retrato.fechar.top, 66);
  EXPECT_EQ(retrato.excluir.top, 66);
  EXPECT_EQ(retrato.excluir.left + 56 + 10, retrato.fechar.left);

  EXPECT_EQ(TamanhoFonteGrade(1920, 1080), 16);
  EXPECT_EQ(TamanhoFonteGrade(1024, 768), 12);  // 8, at least 12
  // Turning the screen does not change the size: 1080 by 1920 gives the same 16 as 1920 by 1080.
  EXPECT_EQ(TamanhoFonteGrade(1080, 1920), 16);
  EXPECT_EQ(TamanhoFonteGrade(600, 1000), 12);  // 8, at least the station's 12 (not 11) on a portrait screen
}

TEST(ExclusaoCursor, GoesToTheRowBeforeOrStaysFirst) {
  // The arguments are the deleted row and the number of rows before the deletion. Deleting row 0
  // of 5 leaves the cursor at 0, where the next record moves up; deleting the only row leaves no
  // row to select.
  EXPECT_EQ(LinhaAposExclusao(0, 5), 0u);
  EXPECT_EQ(LinhaAposExclusao(4, 5), 3u);  // record 5 deleted: record 4
  EXPECT_EQ(LinhaAposExclusao(1, 2), 0u);
  EXPECT_EQ(LinhaAposExclusao(0, 1), std::nullopt);
}

TEST(TextosBusca, ConfirmationCarriesTheCodeOnlyWhereItsTextAsksForIt) {
  const auto& c = CatalogoBusca();
  EXPECT_EQ(FormataConfirmacao(*c.Texto("strConfirmaExclusao", 0), 42),
            "Deseja realmente apagar o relatório nº 42?");
  // The second argument of Texto selects the language, and the English text has no place for the
  // code. The formatting must then return it unchanged instead of appending 42.
  EXPECT_EQ(FormataConfirmacao(*c.Texto("strConfirmaExclusao", 1), 42), "Do you really want to delete then report?");
  EXPECT_EQ(*c.Texto("strRelCorrompido", 2), "Informe corrompido!");
  // Each column title is looked up by its key, so a key absent from the catalogue is reported here
  // by name.
  for (const std::string_view chave : kChavesTitulos) EXPECT_TRUE(c.Contem(chave)) << chave;
  EXPECT_EQ(*c.Texto("titCod", 1), "Code");
  EXPECT_EQ(*c.Texto("adbVisualizar", 2), "&Ver");
}

// Checks answered from a table, recording what was asked.
class VerificadorFalso : public TVerificadorTeste {
 public:
  // Answers are keyed by full path. A path that was not set up makes at() throw, so asking for an
  // unexpected file fails the test.
  std::map<std::string, bool> ck;
  bool crcDetalhes = true;
  std::vector<std::string> pedidos;
  bool VerificaCK(const std::string& arquivo, int64_t) override {
    pedidos.push_back(arquivo);
    return ck.at(arquivo);
  }
  // The details' own check travels inside the result as CRCValido and not through VerificaCK. The
  // path is recorded by hand so that this load counts as a request like the others.
  fumetra::domain::TDetalhesTeste CarregaDetalhes(const std::string& pasta, int64_t) override {
    pedidos.push_back(pasta + "\\info.xml");
    fumetra::domain::TDetalhesTeste d;
    d.VersaoSoftware = "2.15";
    d.CRCValido = crcDetalhes;
    return d;
  }
};

TEST(AberturaTeste, EveryCheckMustHoldAndTheFirstFailureStops) {
  struct Caso {
    bool geral, leituras, info, valido;
    // The number of requests shows where the sequence stopped: a bad geral.xml ends it after 1, a
    // bad leituras.xml after 2.
    size_t pedidos;
  };
  const Caso casos[] = {
      {true, true, true, true, 3},
      {false, true, true, false, 1},
      {true, false, true, false, 2},
      {true, true, false, false, 3},
  };
  for (const Caso& c : casos) {
    VerificadorFalso v;
    v.ck = {{"P\\geral.xml", c.geral}, {"P\\leituras.xml", c.leituras}};
    v.crcDetalhes = c.info;
    const TVerificacaoTeste r = VerificaTeste(v, "P", 7);
    EXPECT_EQ(r.valido, c.valido);
    EXPECT_EQ(v.pedidos.size(), c.pedidos);
    // The details are loaded last, so they stay empty when either earlier file fails. When their
    // own check fails they are still returned, with version 2.15, but the test is not valid.
    EXPECT_EQ(r.detalhes.VersaoSoftware, c.geral && c.leituras ? "2.15" : "");
  }
}

}  // namespace

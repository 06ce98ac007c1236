// The report's pure logic: layouts, expressions, data binding and pagination, the template
// folders and file names, the details with their integrity check, and the stored comment.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "fs/file_io.h"
#include "integrity/record_ck.h"
#include "report/carga_dados.h"
#include "report/comentario_teste.h"
#include "report/config_rel.h"
#include "report/detalhes_teste.h"
#include "report/layout/expressoes.h"
#include "report/layout/layout_parser.h"
#include "report/layout/paginacao.h"
#include "report/pasta_relatorio.h"
#include "report/variaveis_estacao.h"
#include "report_fixture.h"
#include "support/temp_tree.h"

namespace fumetra::testing {
namespace {

using namespace fumetra::services::relatorio;
using datapacket::DataPacket;

// --- layouts

TEST(ReportLayoutTest, ReadsPageBandsAndObjects) {
  const TLayoutRelatorio layout = ParseLayout(R"(<relatorio largura="148" altura="210" margem_esq="5">
      <variaveis><variavel nome="ofic_nome"/><variavel nome="lbl_placa"/></variaveis>
      <banda tipo="cabecalho_pagina" altura="20">
        <imagem nome="picLogo" x="0" y="0" largura="30" altura="15"/>
        <texto x="35" y="2.5" largura="100" altura="6" tamanho="14" negrito="1" alinhamento="centro"
               fundo="#E0E0E0" cresce="1" decimais="2" texto_zero="—">[ofic_nome]</texto>
      </banda>
      <banda tipo="dados" dataset="Geral_FastDataSet" altura="8">
        <linha x="0" y="7" largura="138" altura="0" espessura="0.4"/>
        <banda tipo="dados" dataset="Leituras_FastDataSet" altura="5"/>
      </banda>
    </relatorio>)");
  EXPECT_EQ(layout.largura, 148);
  EXPECT_EQ(layout.margemEsq, 5);
  // The right margin is not in the XML, so 10 is the value the parser supplies.
  EXPECT_EQ(layout.margemDir, 10);
  EXPECT_EQ(layout.variaveis, (std::vector<std::string>{"ofic_nome", "lbl_placa"}));
  ASSERT_EQ(layout.bandas.size(), 2u);
  const TObjeto& texto = layout.bandas[0].objetos[1];
  EXPECT_EQ(texto.texto, "[ofic_nome]");
  EXPECT_EQ(texto.y, 2.5);
  EXPECT_EQ(texto.fonte.tamanho, 14);
  EXPECT_TRUE(texto.fonte.negrito);
  EXPECT_EQ(texto.alinhamento, TAlinhamento::Centro);
  // The colour text "#E0E0E0" is read as one hexadecimal number.
  EXPECT_EQ(texto.fundo, 0xE0E0E0u);
  EXPECT_TRUE(texto.cresce);
  EXPECT_EQ(texto.decimais, 2);
  EXPECT_EQ(texto.textoZero, "—");
  // An object without the attribute has no zero text at all, which differs from one that sets it;
  // expressions then print the number.
  EXPECT_EQ(layout.bandas[0].objetos[0].textoZero, std::nullopt);
  EXPECT_EQ(layout.bandas[1].dataset, "Geral_FastDataSet");
  EXPECT_EQ(layout.bandas[1].objetos[0].espessura, 0.4);
  // A nested band belongs to its parent, which is why the layout itself counts only two bands.
  ASSERT_EQ(layout.bandas[1].filhas.size(), 1u);
  TLayoutRelatorio copia = layout;
  ASSERT_NE(copia.Objeto("picLogo"), nullptr);
  EXPECT_EQ(copia.Objeto("picLogo")->tipo, TTipoObjeto::Imagem);
  // An unknown name is a normal answer here, not a layout error.
  EXPECT_EQ(copia.Objeto("nada"), nullptr);
}

TEST(ReportLayoutTest, RefusesWhatWouldBeDrawnWrongly) {
  // Each entry breaks one rule, in this order: root element, band type, object type, decimal
  // comma, negative height, colour by name, alignment word, band inside a title, data set on a
  // title, margins that leave no width (20 - 10 - 10 = 0), variable without a name, and XML that
  // breaks off.
  const std::vector<std::string> ruins = {
      "<outro/>",
      "<relatorio><banda tipo=\"lateral\" altura=\"5\"/></relatorio>",
      "<relatorio><banda tipo=\"dados\" altura=\"5\"><circulo/></banda></relatorio>",
      "<relatorio><banda tipo=\"dados\" altura=\"5,5\"/></relatorio>",
      "<relatorio><banda tipo=\"dados\" altura=\"-1\"/></relatorio>",
      "<relatorio><banda tipo=\"dados\" altura=\"5\"><texto cor=\"red\"/></banda></relatorio>",
      "<relatorio><banda tipo=\"dados\" altura=\"5\"><texto alinhamento=\"meio\"/></banda></relatorio>",
      "<relatorio><banda tipo=\"titulo\" altura=\"5\"><banda tipo=\"dados\"/></banda></relatorio>",
      "<relatorio><banda tipo=\"titulo\" dataset=\"Geral\" altura=\"5\"/></relatorio>",
      "<relatorio largura=\"20\" margem_esq=\"10\" margem_dir=\"10\"/>",
      "<relatorio><variaveis><variavel/></variaveis></relatorio>",
      "<relatorio><banda",
  };
  for (const std::string& xml : ruins) {
    EXPECT_THROW(ParseLayout(xml), TErroLayout) << xml;
  }
  // A missing file raises the same error as bad content, so one handler covers both.
  EXPECT_THROW(LeLayout("/nao/existe/modelo_rel_01.fr3"), TErroLayout);
}

// --- data and expressions

// A general record of code 7 and two readings of it, one of code 8.
TDadosRelatorio DadosExemplo() {
  DataPacket geral = ModeloVazio("geral.xml");
  // Code 5 comes first on purpose: code that simply took the first row would show XYZ9999 instead
  // of the record asked for.
  for (const int cod : {5, 7}) {
    const size_t r = geral.AppendRow();
    geral.SetInteger(r, geral.FieldIndex("cod"), cod);
    geral.SetText(r, geral.FieldIndex("placa"), cod == 7 ? "ABC1234" : "XYZ9999");
  }
  DataPacket leituras = ModeloVazio("leituras_k7.xml");
  // Rows 0 and 2 belong to code 7, with a foreign row between them, so a detail list must skip a
  // row and not merely stop early. The 0.125 has one decimal more than the two the tests ask for.
  const std::vector<std::pair<int, double>> linhas = {{7, 1.5}, {8, 9.9}, {7, 0.125}};
  for (const auto& [cod, co] : linhas) {
    const size_t r = leituras.AppendRow();
    leituras.SetInteger(r, leituras.FieldIndex("cod"), cod);
    leituras.SetReal(r, leituras.FieldIndex("ml_co"), co);
  }
  TDadosRelatorio dados;
  // The general data set is narrowed by its filter code 7 and has no master. The readings have no
  // filter of their own and follow the general one through equal cod fields.
  dados.Adiciona({"Geral", geral, "", "", {}, {}, 7});
  dados.Adiciona({"Leituras", leituras, "", "Geral", {"cod"}, {"cod"}, std::nullopt});
  return dados;
}

// Runs text models through both expansion steps against the sample data, and shows that what
// cannot be resolved prints as nothing while an unclosed bracket stays as written.
TEST(ReportExpressionTest, BindsVariablesAndFields) {
  const TDadosRelatorio dados = DadosExemplo();
  TVariaveisRelatorio variaveis;
  // The value itself looks like an expression, to prove that inserted text is not searched for
  // brackets again.
  variaveis.Define("ofic_nome", "Oficina [ofic_end]");
  variaveis.Declara("vazia");
  const TLinhasAtuais nenhuma;
  // Says that the readings stand at row 2, the third one, as they would while their band is
  // printed; without an entry the first matching row is used.
  const TLinhasAtuais terceira = {{ChaveDataSet("Leituras"), 2}};
  struct Caso {
    std::string modelo;
    // With -1 a real keeps its own decimals, so 0.125 prints as 0,125; with 2 it is rounded to
    // 0,13.
    int decimais;
    const TLinhasAtuais* atuais;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {"Nome: [OFIC_NOME]", -1, &nenhuma, "Nome: Oficina [ofic_end]"},  // a value is never expanded again
      {"[vazia]|[desconhecida]", -1, &nenhuma, "|"},
      {"Placa [Geral_FastDataSet.\"placa\"]", -1, &nenhuma, "Placa ABC1234"},  // the filter picks code 7
      {"[Geral.\"PLACA\"]", -1, &nenhuma, "ABC1234"},
      {"[Leituras_FastDataSet.\"ml_co\"]", -1, &nenhuma, "1,5"},  // first row of the master's code
      {"[Leituras_FastDataSet.\"ml_co\"]", 2, &terceira, "0,13"},
      {"[Leituras_FastDataSet.\"ml_co\"]", -1, &terceira, "0,125"},
      {"[Leituras_FastDataSet.\"cod\"]", 2, &terceira, "7"},  // decimals are for reals only
      {"[Leituras_FastDataSet.\"ml_hc\"]", 2, &nenhuma, ""},  // null
      {"[Leituras_FastDataSet.\"nada\"]|[Outro.\"cod\"]", -1, &nenhuma, "|"},
      {"a [b", -1, &nenhuma, "a [b"},
      {"[ofic_nome", -1, &nenhuma, "[ofic_nome"},
      {"Página [Page#] de [TotalPages#]", -1, &nenhuma, "Página 3 de 12"},
  };
  for (const Caso& caso : casos) {
    const TContextoExpressao contexto{variaveis, dados, *caso.atuais, caso.decimais};
    // Expansion leaves the page marks in place and a second step fills them in, here page 3 of 12,
    // because the total is known only after the pages are laid out.
    EXPECT_EQ(PreenchePaginas(ExpandeTexto(caso.modelo, contexto), 3, 12), caso.esperado) << caso.modelo;
  }
}

TEST(ReportExpressionTest, AZeroCanShowAsNotChecked) {
  TDadosRelatorio dados = DadosExemplo();
  DataPacket& leituras = dados.Busca("Leituras")->dados;
  // Row 0 is the one printed below: no current row is given, and it is the first reading of code
  // 7.
  leituras.SetReal(0, leituras.FieldIndex("hc_lim"), 0);
  leituras.SetReal(0, leituras.FieldIndex("co_lim"), 0.5);
  // A whole-number field, to show that the replacement is not limited to reals.
  leituras.SetInteger(0, leituras.FieldIndex("ml_rpm"), 0);
  TVariaveisRelatorio variaveis;
  // A variable holding the text "0" is not a numeric field and must come out unchanged.
  variaveis.Define("zero", "0");
  const TLinhasAtuais nenhuma;
  // The last value is the text that replaces a zero; the 2 before it gives the decimals of other
  // reals, hence 0,50.
  const TContextoExpressao limites{variaveis, dados, nenhuma, 2, "—"};
  // Numeric fields of value 0, real or whole, show the text; other values, nulls and variables do not.
  EXPECT_EQ(ExpandeTexto("HC [Leituras.\"hc_lim\"] CO [Leituras.\"co_lim\"] RPM [Leituras.\"ml_rpm\"]", limites),
            "HC — CO 0,50 RPM —");
  // o2_lim was never set. A null means that nothing was stored, so it prints as nothing and not as
  // the dash for an unchecked limit.
  EXPECT_EQ(ExpandeTexto("[Leituras.\"o2_lim\"]|[zero]", limites), "|0");
  const TContextoExpressao vazio{variaveis, dados, nenhuma, 2, ""};  // the layout leaves it out
  EXPECT_EQ(ExpandeTexto("[Leituras.\"hc_lim\"]", vazio), "");
  // With no replacement text given, the zero is printed as a number with its two decimals.
  const TContextoExpressao numero{variaveis, dados, nenhuma, 2};
  EXPECT_EQ(ExpandeTexto("[Leituras.\"hc_lim\"]", numero), "0,00");
}

TEST(ReportExpressionTest, DetailRowsFollowTheirMaster) {
  TDadosRelatorio dados = DadosExemplo();
  // Data sets are found in any letter case and with or without the _FastDataSet ending used in the
  // layouts.
  const TDataSetRelatorio& leituras = *dados.Busca("leituras_fastdataset");
  // With no current rows given, the master's row comes from its filter: code 7, which owns
  // readings 0 and 2.
  EXPECT_EQ(dados.Linhas(leituras, {}), (std::vector<size_t>{0, 2}));
  // A current master row wins over the filter: row 0 has code 5, to which no reading belongs.
  EXPECT_EQ(dados.Linhas(leituras, {{ChaveDataSet("Geral"), 0}}), std::vector<size_t>{});  // code 5 has none

  dados.Busca("Geral")->filtroCod = 99;  // a master without rows shows no details
  EXPECT_TRUE(dados.Linhas(leituras, {}).empty());

  dados.Busca("Leituras")->master = "Sumiu";  // an unknown master links nothing
  // Without a link the rows are not narrowed, so the reading of code 8 is listed as well.
  EXPECT_EQ(dados.Linhas(*dados.Busca("Leituras"), {}).size(), 3u);
}

// Names are matched in any letter case: "B" and "b" are one variable here, and "A" finds "a".
TEST(ReportVariablesTest, UnsetVariablesShowDashes) {
  TVariaveisRelatorio variaveis;
  variaveis.Declara("a");
  variaveis.Define("B", "valor");
  variaveis.Declara("b");  // keeps its value
  // Gives dashes only to declared variables that still lack a value, so it has to run after the
  // values are defined. The name "c" was never declared and remains unknown.
  variaveis.PreencheSemValor();
  EXPECT_EQ(variaveis.Valor("A"), "--");
  EXPECT_EQ(variaveis.Valor("b"), "valor");
  EXPECT_EQ(variaveis.Valor("c"), std::nullopt);
}

// --- pagination

// Every character 2 mm wide, 5 mm from one line to the next; lines broken at the width only.
class MedidorFixo : public TMedidorTexto {
 public:
  TTextoQuebrado QuebraLinhas(const std::string& texto, const TFonte&, double largura) const override {
    // The maximum with 1 keeps the step of the loop below above zero when the box is narrower than
    // a character. Lengths are counted in bytes, so an accented letter takes two places.
    const size_t porLinha = std::max<size_t>(1, static_cast<size_t>(largura / 2));
    TTextoQuebrado quebrado{{}, 5};
    size_t inicio = 0;
    while (true) {
      // The search gives npos after the last line break; the minimum turns that into the end of
      // the text.
      const size_t fim = std::min(texto.find('\n', inicio), texto.size());
      const std::string paragrafo = texto.substr(inicio, fim - inicio);
      // The test for i == 0 gives an empty paragraph its one empty line, so blank lines keep their
      // height.
      for (size_t i = 0; i == 0 || i < paragrafo.size(); i += porLinha) quebrado.linhas.push_back(paragrafo.substr(i, porLinha));
      // The end is checked after the paragraph is stored, so an empty text yields one line and a
      // text that ends in a line break one empty line more.
      if (fim == texto.size()) break;
      inicio = fim + 1;
    }
    return quebrado;
  }
};

// Keeps the order in which the items were placed, so comparing the result also checks that order.
std::vector<std::string> Textos(const TPaginaRelatorio& pagina) {
  std::vector<std::string> textos;
  for (const TItemPagina& item : pagina.itens) textos.push_back(item.texto);
  return textos;
}

// Lays out bands of known heights so that the place of each break can be worked out by hand. The
// footer is declared first but has to be the last item of its page.
TEST(ReportPaginationTest, RepeatsDataBandsAndBreaksPagesUnderHeaderAndFooter) {
  // 100 mm page, 10 mm margins: 80 mm of which the footer takes 10 and the header 10.
  const TLayoutRelatorio layout = ParseLayout(R"(<relatorio largura="100" altura="100">
      <banda tipo="rodape_pagina" altura="10"><texto x="0" y="0" largura="80" altura="5">[Page#]/[TotalPages#]</texto></banda>
      <banda tipo="cabecalho_pagina" altura="10"><texto x="0" y="0" largura="80" altura="5">H</texto></banda>
      <banda tipo="titulo" altura="10"><texto x="0" y="0" largura="80" altura="5">T [Geral."placa"]</texto></banda>
      <banda tipo="dados" dataset="Geral_FastDataSet" altura="0">
        <banda tipo="dados" dataset="Leituras_FastDataSet" altura="25">
          <texto x="2" y="1" largura="50" altura="5">[Leituras."ml_co"]</texto>
        </banda>
      </banda>
      <banda tipo="sumario" altura="30"><texto x="0" y="0" largura="80" altura="5">S</texto></banda>
    </relatorio>)");
  const TDadosRelatorio dados = DadosExemplo();
  TVariaveisRelatorio variaveis;
  // Takes the variables as a changeable object and measures text only through the fixed measurer,
  // so the result does not depend on installed fonts.
  const TRelatorioPreparado relatorio = PreparaRelatorio(layout, dados, variaveis, MedidorFixo());
  // The summary needs 30 mm and none are left on the first page, which makes the second one.
  ASSERT_EQ(relatorio.paginas.size(), 2u);
  // Page 1: header, title, both readings (10 + 10 + 25 + 25 = 70 of 70); the summary moves on.
  EXPECT_EQ(Textos(relatorio.paginas[0]), (std::vector<std::string>{"H", "T ABC1234", "1,5", "0,125", "1/2"}));
  // The header and the footer are repeated, the title is not.
  EXPECT_EQ(Textos(relatorio.paginas[1]), (std::vector<std::string>{"H", "S", "2/2"}));
  // The fourth item is the second reading, after the header, the title and the first reading.
  const TItemPagina& segunda = relatorio.paginas[0].itens[3];
  EXPECT_DOUBLE_EQ(segunda.x, 12);                  // margin + object
  EXPECT_DOUBLE_EQ(segunda.y, 10 + 10 + 10 + 25 + 1);  // margin, header, title, first reading
  // 100 mm of page less 10 of bottom margin and 10 of footer.
  EXPECT_DOUBLE_EQ(relatorio.paginas[0].itens[4].y, 80);  // the footer sits above the bottom margin
}

// Finds the first item whose text begins this way, or nullptr. The pointer leads into the page, so
// the prepared report must outlive it; the prefix must not also fit an earlier item.
const TItemPagina* Item(const TPaginaRelatorio& pagina, std::string_view inicio) {
  for (const TItemPagina& item : pagina.itens) {
    if (item.texto.starts_with(inicio)) return &item;
  }
  return nullptr;
}

// A text 21 mm wide holds 10 characters a line (0.5 mm inner margins); growing, it is 0.2 mm of
// top margin and 5 mm a line tall.
TEST(ReportPaginationTest, AGrowingTextPushesDownWhatLiesBelowItButNotWhatStandsBesideIt) {
  const TLayoutRelatorio layout = ParseLayout(R"(<relatorio largura="100" altura="200">
      <banda tipo="dados" altura="20">
        <texto x="0" y="0" largura="21" altura="5" cresce="1">[dono]</texto>
        <texto x="30" y="0" largura="21" altura="5">ao lado [dono]</texto>
        <texto x="30" y="6" largura="21" altura="5" cresce="1">[modelo]</texto>
        <linha x="0" y="12" largura="80" altura="0"/>
        <texto x="0" y="13" largura="21" altura="5">abaixo</texto>
      </banda>
      <banda tipo="dados" altura="5"><texto x="0" y="0" largura="21" altura="5">seguinte</texto></banda>
    </relatorio>)");
  TVariaveisRelatorio variaveis;
  variaveis.Define("dono", std::string(25, 'x'));   // 3 lines: grows from 5 to 15.2 mm
  variaveis.Define("modelo", std::string(15, 'm'));  // 2 lines: grows from 5 to 10.2 mm
  // No data is needed: a data band without a data set is printed once.
  const TRelatorioPreparado relatorio = PreparaRelatorio(layout, TDadosRelatorio(), variaveis, MedidorFixo());
  ASSERT_EQ(relatorio.paginas.size(), 1u);
  const TPaginaRelatorio& pagina = relatorio.paginas[0];
  const TItemPagina& dono = *Item(pagina, "xxx");
  // Three lines of 5 mm and the top margin of 0.2; the text grows by 10.2 mm, the amount that the
  // items below it move.
  EXPECT_NEAR(dono.altura, 15.2, 1e-9);
  EXPECT_EQ(dono.linhas, (std::vector<std::string>{"xxxxxxxxxx", "xxxxxxxxxx", "xxxxx"}));
  // Beside it: neither moved nor grown, its lines cut by its box when painted.
  const TItemPagina& lado = *Item(pagina, "ao lado");
  // The page's top margin; the text starts where the growing one does and so does not lie below
  // it.
  EXPECT_DOUBLE_EQ(lado.y, 10);
  EXPECT_DOUBLE_EQ(lado.altura, 5);
  // "ao lado " and 25 letters are 33 characters, four lines of ten. The item keeps them all
  // although its box has room for one.
  EXPECT_EQ(lado.linhas.size(), 4u);
  // Below the first text: moved by its growth (10.2), though it stands in the other column.
  const TItemPagina& modelo = *Item(pagina, "mmm");
  // It starts at 6, under the first text's original end at 5, and that alone decides; their
  // columns do not overlap.
  EXPECT_NEAR(modelo.y, 10 + 6 + 10.2, 1e-9);
  // Below both: moved by the larger push (10.2 from the owner and 10.2 + 5.2 through the model).
  const double empurrao = 10.2 + 5.2;
  // Taken by position because a line has no text to search for. It starts at 12, below the model
  // text's original end at 11, and so lands at 10 + 12 + 15.4 = 37.4.
  EXPECT_NEAR(pagina.itens[3].y, 10 + 12 + empurrao, 1e-9);  // the line
  EXPECT_NEAR(Item(pagina, "abaixo")->y, 10 + 13 + empurrao, 1e-9);
  // The band grew by as much, so the next band follows its last item.
  EXPECT_NEAR(Item(pagina, "seguinte")->y, 10 + 20 + empurrao, 1e-9);
}

TEST(ReportPaginationTest, ATextLongerThanAPageGoesOnOverThePagesUnderTheirHeader) {
  // 100 mm page, 10 mm margins, 10 mm header, 10 mm footer: 60 mm of body a page.
  const TLayoutRelatorio layout = ParseLayout(R"(<relatorio largura="100" altura="100">
      <banda tipo="cabecalho_pagina" altura="10"><texto x="0" y="0" largura="80" altura="5">Cabeçalho</texto></banda>
      <banda tipo="rodape_pagina" altura="10"><texto x="0" y="0" largura="80" altura="5">[Page#]/[TotalPages#]</texto></banda>
      <banda tipo="dados" altura="10"><texto x="0" y="0" largura="21" altura="5">antes</texto></banda>
      <banda tipo="sumario" altura="12">
        <texto x="0" y="0" largura="21" altura="5">Comentários</texto>
        <texto x="0" y="5" largura="21" altura="5" cresce="1">[comentario]</texto>
        <texto x="0" y="11" largura="21" altura="1">depois</texto>
      </banda>
    </relatorio>)");
  TVariaveisRelatorio variaveis;
  std::string comentario;
  // None of the lines exceeds ten characters, so none is wrapped and the 30 lines of the text are
  // 30 lines on paper.
  for (int i = 0; i < 30; ++i) comentario += (i ? "\n" : "") + std::string("linha ") + std::to_string(i);
  variaveis.Define("comentario", comentario);  // 30 lines of 5 mm: 150 mm
  // On page 1 the first band and the label take 15 of the 60 mm. In the remaining 45, eight lines
  // with the top margin need 40.2 mm; a ninth would need 45.2 and goes to the next page.
  const TRelatorioPreparado relatorio = PreparaRelatorio(layout, TDadosRelatorio(), variaveis, MedidorFixo());
  // Page 1 holds the first band, the label and 8 lines, page 2 11 lines, page 3 the last 11.
  ASSERT_EQ(relatorio.paginas.size(), 3u);

  std::vector<std::string> linhas;
  for (size_t p = 0; p < relatorio.paginas.size(); ++p) {
    const TPaginaRelatorio& pagina = relatorio.paginas[p];
    SCOPED_TRACE(p);
    EXPECT_EQ(pagina.itens.front().texto, "Cabeçalho");
    EXPECT_EQ(pagina.itens.back().texto, std::to_string(p + 1) + "/3");
    for (const TItemPagina& item : pagina.itens) {
      // The header, footer, labels and fixed texts are not parts of the comment and are left out
      // of the count.
      if (!item.texto.starts_with("linha")) continue;
      // Every part stays inside the body of its page.
      EXPECT_GE(item.y, 20 - 1e-9);
      // The body runs from 20 (margin and header) to 80 (page less margin and footer). The small
      // tolerance absorbs rounding in sums with 0.2.
      EXPECT_LE(item.y + item.altura, 80 + 1e-9);
      // A part holds only the lines printed on its own page, so joining the parts page by page
      // must give the comment back.
      linhas.insert(linhas.end(), item.linhas.begin(), item.linhas.end());
    }
  }
  // Each line once, in order, none lost at a page break.
  ASSERT_EQ(linhas.size(), 30u);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(linhas[i], "linha " + std::to_string(i));
  // The label fits above the break on the first page; what follows the text ends it on the last.
  EXPECT_NE(Item(relatorio.paginas[0], "Comentários"), nullptr);
  // It starts at 11 in the layout, under the comment's original end at 10, so the growth carries
  // it along behind the comment's last line.
  EXPECT_NE(Item(relatorio.paginas[2], "depois"), nullptr);
}

// Three ways of meeting a page end: a band that moves whole to the next page, a band taller than a
// page that is divided between its items, and a fixed box that no page can hold.
TEST(ReportPaginationTest, ABandThatFitsAPageMovesWholeAndATallerOneIsNeverCutThroughAnItem) {
  const TLayoutRelatorio layout = ParseLayout(R"(<relatorio largura="100" altura="100">
      <banda tipo="dados" altura="50"><texto x="0" y="0" largura="21" altura="5">primeira</texto></banda>
      <banda tipo="dados" altura="40"><texto x="0" y="0" largura="21" altura="5">junta</texto>
        <texto x="0" y="35" largura="21" altura="5">fim da junta</texto></banda>
      <banda tipo="dados" altura="20">
        <texto x="0" y="0" largura="21" altura="20" cresce="1">[longo]</texto>
        <texto x="30" y="15" largura="21" altura="40">caixa</texto>
      </banda>
      <banda tipo="dados" altura="500"><texto x="0" y="0" largura="21" altura="200">enorme</texto></banda>
    </relatorio>)");
  TVariaveisRelatorio variaveis;
  // Ten characters a line make 20 lines, so the third band becomes 100.2 mm tall, more than the 80
  // mm of any page.
  variaveis.Define("longo", std::string(200, 'x'));  // 20 lines: 100.2 mm
  const TRelatorioPreparado relatorio = PreparaRelatorio(layout, TDadosRelatorio(), variaveis, MedidorFixo());
  // The long text runs over pages 2 to 4 and the huge box stands on page 5. The last band's height
  // of 500 mm adds no empty pages behind it.
  ASSERT_EQ(relatorio.paginas.size(), 5u);
  // 80 mm of body a page. The second band fits only on a page of its own: it starts page 2.
  EXPECT_EQ(Textos(relatorio.paginas[0]), std::vector<std::string>{"primeira"});
  // The first page has 30 mm left and the band needs 40, so both of its texts move, not only the
  // second.
  EXPECT_EQ(Textos(relatorio.paginas[1])[0], "junta");
  EXPECT_EQ(Textos(relatorio.paginas[1])[1], "fim da junta");
  // The third is taller than a page. The 40 mm left on page 2 would cut the fixed box beside the
  // text, so page 2 ends above the box, after two whole lines; the box opens page 3 whole.
  const TItemPagina* parte = Item(relatorio.paginas[1], "xxx");
  ASSERT_NE(parte, nullptr);
  // Two lines end at 10.2 mm; a third would end at 15.2, past the top of the box at 15.
  EXPECT_EQ(parte->linhas.size(), 2u);
  EXPECT_NEAR(parte->y, 10 + 40, 1e-9);
  const TItemPagina* caixa = Item(relatorio.paginas[2], "caixa");
  ASSERT_NE(caixa, nullptr);
  EXPECT_NEAR(caixa->altura, 40, 1e-9);
  // Page 3 takes up the band at 10.2 mm, where the second line ended, so the box at 15 stands 4.8
  // mm under the top margin, at 14.8.
  EXPECT_NEAR(caixa->y, 10 + 15 - 10.2, 1e-9);
  size_t linhasDoTexto = 0;
  for (const TPaginaRelatorio& pagina : relatorio.paginas) {
    for (const TItemPagina& item : pagina.itens) {
      // The long text is the only one that begins with an x, so this sums its lines over the
      // pages; a line lost or printed twice changes the 20.
      if (item.texto.starts_with("x")) linhasDoTexto += item.linhas.size();
    }
  }
  EXPECT_EQ(linhasDoTexto, 20u);
  // A fixed box taller than a whole page gets a page of its own, cut at its end.
  const TItemPagina* enorme = Item(relatorio.paginas[4], "enorme");
  ASSERT_NE(enorme, nullptr);
  EXPECT_NEAR(enorme->y, 10, 1e-9);
  // Only 80 of its 200 mm are shown; the rest is not carried on to another page.
  EXPECT_NEAR(enorme->altura, 80, 1e-9);
}

// --- template folders and files

TEST(ReportFilesTest, TemplateFolderLayoutAndPdfNames) {
  // The record's folder is appended to the installation as it stands; no separator is added or
  // converted.
  EXPECT_EQ(PastaModeloRelatorio("/opt/f", kTesteOficial, "K7", "\\data\\Normas\\Cendoro\\Carro\\"),
            "/opt/f\\data\\Normas\\Cendoro\\Carro\\");
  EXPECT_EQ(PastaModeloRelatorio("/opt/f", kTesteContinuo, "Opa", "\\data\\Normas\\Cendoro\\Diesel\\"),
            "/opt/f\\data\\Normas\\Cendoro\\Diesel\\");
  // A simple test's templates are its instrument's, whatever the record's layout says.
  EXPECT_EQ(PastaModeloRelatorio("/opt/f", kTesteSimples, "K7", "\\data\\Normas\\Cendoro\\Carro\\"),
            "/opt/f\\K7\\data\\cont_simples\\");

  // The file name depends on the test type alone; the regulation comes in through the folder.
  EXPECT_EQ(ArquivoLayoutRelatorio(kTesteOficial), "modelo_rel_01.fr3");
  EXPECT_EQ(ArquivoLayoutRelatorio(kTesteContinuo), "relatorio_continuo_completo.fr3");
  EXPECT_EQ(ArquivoLayoutRelatorio(kTesteSimples), "relatorio_continuo_simples.fr3");

  const std::string resultados = "/opt/f\\data\\Resultados";
  // Slashes and colons of the date and time become underscores, and the plate, the day and the
  // hour each get a folder of their own.
  EXPECT_EQ(GetDirTeste(resultados, kTesteOficial, "ABC1234", "05/03/2016 14:07:09"),
            resultados + "\\ABC1234_p\\05_03_2016_d\\14_07_09_t");
  EXPECT_EQ(GetDirTeste(resultados, kTesteSimples, "ABC1234", "05/03/2016 14:07:09"), resultados + "\\continuo");
  // Free tests share one folder, so the plate and the date are not looked at and may be empty.
  EXPECT_EQ(GetDirTeste(resultados, kTesteContinuo, "", ""), resultados + "\\continuo");
  // An official test needs a readable date; without one there is no folder, and callers must
  // expect the empty optional.
  EXPECT_EQ(GetDirTeste(resultados, kTesteOficial, "ABC1234", "ontem"), std::nullopt);
  // The slash in the plate turns into an underscore, so the plate remains a single folder name.
  EXPECT_EQ(GetDirTeste(resultados, kTesteOficial, "../X", "05/03/2016 14:07:09"),
            resultados + "\\.._X_p\\05_03_2016_d\\14_07_09_t");

  // The file name is the path below the results folder with its separators taken out, which keeps
  // the names of different tests apart.
  EXPECT_EQ(ArquivoPdfTeste(resultados, resultados + "\\ABC1234_p\\05_03_2016_d\\14_07_09_t"),
            resultados + "\\ABC1234_p\\05_03_2016_d\\14_07_09_t\\ABC1234_p05_03_2016_d14_07_09_t.pdf");
  // A separator at the end of the folder is not doubled and leaves nothing in the name.
  EXPECT_EQ(ArquivoPdfTeste(resultados, resultados + "\\continuo\\"), resultados + "\\continuo\\continuo.pdf");
  // A folder given in another letter case or with native separators still names the same file.
  EXPECT_EQ(ArquivoPdfTeste(resultados, "/opt/f\\DATA\\resultados/continuo"),
            "/opt/f\\DATA\\resultados/continuo\\continuo.pdf");
  // The folder keeps the separators it was given; only the file name is joined with a backslash.
  EXPECT_EQ(ArquivoPdfTeste(resultados, "/opt/f/data/Resultados/ABC1234_p/05_03_2016_d/14_07_09_t"),
            "/opt/f/data/Resultados/ABC1234_p/05_03_2016_d/14_07_09_t\\ABC1234_p05_03_2016_d14_07_09_t.pdf");
  // A folder outside the results folder keeps its whole path in the name.
  EXPECT_EQ(ArquivoPdfTeste(resultados, "/outro/x"), "/outro/x\\outrox.pdf");
}

TEST(ReportFilesTest, APdfIsWrittenOnCloseWhenMissingCommentedOrOlderThanItsTest) {
  TempDir dir;
  const std::string pdf = dir / "t.pdf", geral = dir / "geral.xml";
  WriteText(geral, "g");
  // There is no PDF yet, so one has to be written.
  EXPECT_TRUE(GravaPdfAoFechar(pdf, geral, false));
  WriteText(pdf, "p");
  // The file times are set by hand, 10 and 5 seconds back, so the comparison needs no waiting and
  // does not depend on how finely the file system keeps time.
  const auto agora = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(geral, agora - std::chrono::seconds(10));
  std::filesystem::last_write_time(pdf, agora - std::chrono::seconds(5));
  // The PDF is 5 seconds newer than the test and there is no new comment, so it is kept.
  EXPECT_FALSE(GravaPdfAoFechar(pdf, geral, false));
  // A changed comment forces a new PDF even though the file times say that the old one is current.
  EXPECT_TRUE(GravaPdfAoFechar(pdf, geral, true));
  std::filesystem::last_write_time(geral, agora);  // a later test saved into the same folder
  EXPECT_TRUE(GravaPdfAoFechar(pdf, geral, false));
  EXPECT_TRUE(GravaPdfAoFechar(dir / "pasta", geral, false));  // not a file
}

TEST(ReportFilesTest, ConfigNamesDataSetsAndTranslations) {
  // The first entry spells its missing master as the word "null" and has empty elements; the last
  // one lacks the elements altogether. Empty elements are accepted, absent ones are not.
  const TConfigRel config = ParseConfigRel(R"(<config_rel><path>c:\antigo</path><datasets>
      <geral><file>geral.xml</file><master_source>null</master_source><master_field/><index_field/><name>Geral</name></geral>
      <leit><file>leituras.xml</file><master_source>Geral</master_source><master_field>cod</master_field>
            <index_field>cod</index_field><name>Leituras</name></leit>
      <faltando><file>info.xml</file><name>Info</name></faltando>
    </datasets></config_rel>)");
  EXPECT_EQ(config.path, "c:\\antigo");
  ASSERT_EQ(config.dataSets.size(), 2u);
  // The word "null" means no master, so code that uses the configuration only has to check for an
  // empty name.
  EXPECT_EQ(config.dataSets[0].masterSource, "");
  EXPECT_EQ(config.dataSets[1].masterSource, "Geral");
  // An incomplete entry is skipped and reported by its element name, and the complete ones still
  // load.
  EXPECT_EQ(config.entradasIncompletas, std::vector<std::string>{"faltando"});
  // A configuration without data sets is an error, whereas a missing file, checked next, simply
  // gives no configuration.
  EXPECT_THROW(ParseConfigRel("<config_rel><datasets/></config_rel>"), TErroConfigRel);
  EXPECT_EQ(LeConfigRel("/nao/existe/config_rel.xml"), std::nullopt);

  const std::string trad = R"(<trad><variaveis>
      <v><nome>lbl_placa</nome><desc_pt>Placa</desc_pt><desc_en>Plate</desc_en></v>
      <v><nome>lbl_co</nome><desc_pt>CO</desc_pt><desc_en>CO</desc_en><desc_es>CO</desc_es></v>
      <v><desc_en>sem nome</desc_en></v></variaveis></trad>)";
  // The language is accepted in any letter case, and the entry without a name is dropped.
  EXPECT_EQ(ParseTraducoes(trad, "EN"), (TTraducoes{{"lbl_placa", "Plate"}, {"lbl_co", "CO"}}));
  // A variable without a text in the language is left out, not filled in from another language:
  // lbl_placa has no Spanish text.
  EXPECT_EQ(ParseTraducoes(trad, "es"), (TTraducoes{{"lbl_co", "CO"}}));
  // Broken XML gives an empty table instead of an error, so translations cannot keep a report from
  // being shown.
  EXPECT_TRUE(ParseTraducoes("<quebrado", "PT").empty());
}

TEST(ReportFilesTest, DataSetsLoadInOrderAndADetailBeforeItsMasterIsNotLinked) {
  TempDir dir;
  DataPacket geral = ModeloVazio("geral.xml");
  // Fills field 0, which these tests take to be cod in both templates.
  geral.SetInteger(geral.AppendRow(), 0, 3);
  GravaComCK(geral, dir / "geral.xml", 3);
  DataPacket leituras = ModeloVazio("leituras_k7.xml");
  for (const int cod : {3, 4}) leituras.SetInteger(leituras.AppendRow(), 0, cod);
  // Saved without an integrity code; loading the data sets accepts it all the same.
  datapacket::SaveDataPacket(leituras, dir / "leituras.xml");

  TConfigRel config;
  // The same readings are listed on both sides of their master, so the two results differ only by
  // the loading order.
  config.dataSets = {{"leituras.xml", "Geral", "cod", "cod", "Antes"},
                     {"geral.xml", "", "", "", "Geral"},
                     {"leituras.xml", "Geral", "cod", "cod", "Leituras"},
                     {"sumiu.xml", "", "", "", "Sumiu"}};
  const TCargaDados carga = CarregaDataSets(config, dir.Path(), 3);
  ASSERT_EQ(carga.dados.Todos().size(), 3u);
  // The file that does not exist is noted as discarded and does not stop the others.
  EXPECT_EQ(carga.descartados.size(), 1u);
  // The code of the test asked for becomes the filter of the general data set, and through it
  // narrows linked details.
  EXPECT_EQ(carga.dados.Busca("Geral")->filtroCod, 3);
  // Geral was not loaded yet when this one came, so it has no link and shows the rows of both
  // codes.
  EXPECT_EQ(carga.dados.Linhas(*carga.dados.Busca("Antes"), {}).size(), 2u);
  // Linked to Geral, which is filtered to code 3, so only the first reading is left.
  EXPECT_EQ(carga.dados.Linhas(*carga.dados.Busca("Leituras"), {}), std::vector<size_t>{0});
}

// --- details and comments

TEST(ReportDetailsTest, DetailsCarryTheIntegrityCheck) {
  TempDir dir;
  const std::string arquivo = dir / "info.xml";
  DataPacket info = ModeloVazio("info.xml");
  // No rows and no integrity code: with no record there is nothing to check, and the result counts
  // as valid.
  datapacket::SaveDataPacket(info, arquivo);
  domain::TDetalhesTeste vazio = CarregaDatalhes(dir.Path(), 1);
  EXPECT_TRUE(vazio.CRCValido);
  EXPECT_EQ(vazio.Extra, "");

  const size_t r = info.AppendRow();
  info.SetInteger(r, info.FieldIndex("cod"), 4);
  info.SetText(r, info.FieldIndex("softversion"), "2.15");
  info.SetText(r, info.FieldIndex("alimentacao"), "Injeção");
  info.SetText(r, info.FieldIndex("info"), "RPM desabilitado");
  info.SetText(r, info.FieldIndex("extra"), "Equip: K7<br>USER: op<br>");
  GravaComCK(info, arquivo, 4);

  const domain::TDetalhesTeste bom = CarregaDatalhes(dir.Path(), 4);
  EXPECT_TRUE(bom.CRCValido);
  EXPECT_EQ(bom.VersaoSoftware, "2.15");
  EXPECT_EQ(bom.Alimentacao, "Injeção");
  EXPECT_EQ(bom.Info, "RPM desabilitado");
  // The version comes first under its own label, and the <br> marks of the extra text become line
  // breaks.
  EXPECT_EQ(TextoDetalhes(bom), "Software Version: 2.15\nEquip: K7\nUSER: op\n");

  const domain::TDetalhesTeste outro = CarregaDatalhes(dir.Path(), 9);  // records, none of this code
  // A code that is not in the file is not a failed check; the details are just empty.
  EXPECT_TRUE(outro.CRCValido);
  EXPECT_EQ(outro.Extra, "");

  DataPacket adulterado = datapacket::LoadDataPacket(arquivo);
  adulterado.SetText(0, adulterado.FieldIndex("info"), "Aprovado");
  // Saved directly and not through GravaComCK, so the stored integrity code still belongs to the
  // old text.
  datapacket::SaveDataPacket(adulterado, arquivo);
  const domain::TDetalhesTeste ruim = CarregaDatalhes(dir.Path(), 4);
  EXPECT_FALSE(ruim.CRCValido);
  // The altered text is loaded and shown all the same; the failure is reported through CRCValido
  // and the mark added to Extra.
  EXPECT_EQ(ruim.Info, "Aprovado");
  EXPECT_EQ(ruim.Extra, "Equip: K7<br>USER: op<br>\rCRC ERROR");

  const domain::TDetalhesTeste semArquivo = CarregaDatalhes(dir / "nada", 4);
  // A missing file fails the check, unlike the file without records at the start of this test.
  EXPECT_FALSE(semArquivo.CRCValido);
}

TEST(ReportDetailsTest, EquipmentDataJoinsTheFilledParts) {
  const TRotulosEquip rotulos{"Nr. Série", "Homologação", "PEF"};
  struct Caso {
    domain::TDadosEquip dados;
    std::string esperado;
  };
  // The data is given as PEF, serial number, homologation, while the text lists serial number,
  // homologation, PEF. The separator stands only between filled parts, and nothing filled gives an
  // empty text.
  const std::vector<Caso> casos = {
      {{"9", "123", ""}, "Nr. Série: 123 - PEF: 9"},
      {{"9", "123", "H-1"}, "Nr. Série: 123 - Homologação: H-1 - PEF: 9"},
      {{"", "", "H-1"}, "Homologação: H-1"},
      {{"9", "", ""}, "PEF: 9"},
      {{"", "", ""}, ""},
  };
  for (const Caso& caso : casos) EXPECT_EQ(MontaEquipDados(caso.dados, rotulos), caso.esperado);
}

TEST(ReportDetailsTest, EquipmentDataIsThatOfTheTestsOwnInstrument) {
  domain::TArrayDadosEquip dados;
  // The array is indexed by instrument. The two entries share no value, so a mix-up cannot go
  // unnoticed.
  dados[static_cast<size_t>(domain::TEquipamento::eqK7)] = {"PEF-K7", "K7-1", "H-K7"};
  dados[static_cast<size_t>(domain::TEquipamento::eqOpacimetro)] = {"PEF-OPA", "OPA-1", "H-OPA"};
  EXPECT_EQ(DadosEquipDoTeste(dados, "K7").NrSerie, "K7-1");
  EXPECT_EQ(DadosEquipDoTeste(dados, "Opa").NrSerie, "OPA-1");
  // The instrument's name is matched in any letter case.
  EXPECT_EQ(DadosEquipDoTeste(dados, "OPA").NrSerie, "OPA-1");
  EXPECT_EQ(DadosEquipDoTeste(dados, ""), domain::TDadosEquip{});  // a record that names no instrument
  EXPECT_EQ(DadosEquipDoTeste(dados, "Outro"), domain::TDadosEquip{});
}

TEST(ReportCommentTest, CommentIsStoredWithAFreshIntegrityCode) {
  TempDir dir;
  const std::string arquivo = dir / "geral.xml";
  DataPacket geral = ModeloVazio("geral.xml");
  // The record to be commented is the second one, so a change made to the wrong row is noticed.
  for (const int cod : {2, 6}) {
    const size_t r = geral.AppendRow();
    geral.SetInteger(r, geral.FieldIndex("cod"), cod);
    geral.SetText(r, geral.FieldIndex("placa"), "ABC1234");
  }
  GravaComCK(geral, arquivo, 6);
  DataPacket emMemoria = datapacket::LoadDataPacket(arquivo);

  // Changes the file and the packet in memory together, so a report that is already open shows the
  // new comment without loading the file again.
  GravaComentario(emMemoria, arquivo, 6, "linha 1\r\nlinha 2");
  const DataPacket lido = datapacket::LoadDataPacket(arquivo);
  EXPECT_EQ(lido.Text(1, lido.FieldIndex("coment")), "linha 1\r\nlinha 2");
  // Storing the comment alters the record, so its integrity code has to be made anew or the test
  // would count as altered.
  EXPECT_TRUE(integrity::VerificaCK(arquivo, 6));
  EXPECT_EQ(emMemoria.Text(1, emMemoria.FieldIndex("coment")), "linha 1\r\nlinha 2");

  const std::string antes = ReadText(arquivo);
  // An unknown code is refused before anything is written; the text comparison below shows that
  // the file stayed as it was.
  EXPECT_THROW(GravaComentario(emMemoria, arquivo, 99, "x"), datapacket::DataPacketError);
  EXPECT_EQ(ReadText(arquivo), antes);

  const std::string opcoes = dir / "res_opcoes.ini";
  ASSERT_TRUE(EnviaComentarioTela(opcoes, "a\r\nb\nc"));
  // An ini value is a single line, so each line break, CRLF or LF alike, is stored as one two-byte
  // character. The literal is split because b and c are hexadecimal digits and would be read as
  // part of the escape.
  EXPECT_NE(ReadText(opcoes).find("Text=a\xC2\xA4" "b\xC2\xA4" "c"), std::string::npos);
  // Reading gives CRLF for each break, so the bare LF between b and c does not come back as it was
  // sent.
  EXPECT_EQ(RecebeComentarioTela(opcoes), "a\r\nb\r\nc");
}

}  // namespace
}  // namespace fumetra::testing

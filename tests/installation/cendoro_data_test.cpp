// The Cendoro regulation of the sample installation against what the plug-in and the station
// read from it: option screens, step lists, checklists and parameter panels (its message texts:
// message_texts_test).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ini/ini_file.h"
#include "option_screen_descriptions.h"
#include "support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
using fumetra::ini::IniFile;
using fumetra::testing::Chave;
using fumetra::testing::ChaveIni;
using fumetra::testing::DescricaoOpcoes;
using fumetra::testing::LeDescricaoOpcoes;

std::string Instalacao() { return fumetra::testing::StageDir(); }
std::string Norma() { return Instalacao() + "/data/Normas/Cendoro"; }
std::string Geral() { return Norma() + "/Geral"; }

// Supplies the installation's own imgs folder, against which the reader checks the pictures of the
// arrow buttons, so the tests need to name only the description file.
DescricaoOpcoes Le(const std::string& arquivo) { return LeDescricaoOpcoes(arquivo, Instalacao() + "/imgs"); }

// Puts a line break before each item, so the result can follow a message directly and an empty
// list adds nothing to it.
std::string Junta(const std::vector<std::string>& itens) {
  std::string s;
  for (const auto& i : itens) s += "\n  " + i;
  return s;
}

struct CasoDescricao {
  std::string arquivo;
  std::set<std::string> nodesExigidos;  // the screens the plug-in or the host asks for by name
};

// The named screens are a minimum: further screens in a file do not fail the test. The full
// reading also reports layout faults in screens that are not listed here.
TEST(CendoroData, OptionScreenDescriptionsOpenWholeAndHoldTheScreensAskedFor) {
  const std::vector<CasoDescricao> casos = {
      {Instalacao() + "/data/conf/library.xml", {"interrompe_oficial", "fumaca_preta"}},
      {Geral() + "/library_norma.xml", {"tipo_refrigeracao"}},
      {Geral() + "/SelecionadorK7.xml", {"combust"}},
      {Geral() + "/SelecionadorOpa.xml", {"limites_diesel_rot"}},
  };
  for (const CasoDescricao& caso : casos) {
    SCOPED_TRACE(caso.arquivo);
    // A file that does not parse comes back with one fault and no nodes, so the fault check and
    // each of the node checks below fail, and the fault's text gives the cause.
    const DescricaoOpcoes d = Le(caso.arquivo);
    EXPECT_TRUE(d.falhas.empty()) << Junta(d.falhas);
    for (const std::string& node : caso.nodesExigidos) EXPECT_TRUE(d.nodes.count(node)) << node;
  }
}

// The check runs one way, from the step list to the selector; a screen that no step uses is
// accepted.
TEST(CendoroData, EveryStepOfTheSelectionListsIsAScreenOfItsInstrumentsSelector) {
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"NodesK7.ini", "SelecionadorK7.xml"},
      {"NodesOpa.ini", "SelecionadorOpa.xml"},
  };
  for (const auto& [passos, seletor] : casos) {
    SCOPED_TRACE(passos);
    // The regulation serves both instruments: both lists must be there.
    ASSERT_TRUE(fs::is_regular_file(Geral() + "/" + passos));
    const IniFile arquivo(Geral() + "/" + passos);
    const DescricaoOpcoes d = Le(Geral() + "/" + seletor);
    std::vector<std::string> faltam;
    for (const std::string& secao : arquivo.ReadSections()) {
      for (const std::string& linha : arquivo.ReadSectionLines(secao)) {
        // The node is what follows the first equals sign: "3=combust" gives "combust". On a line
        // without the sign, find gives npos, npos + 1 wraps to 0, and the whole line is taken as
        // the node.
        const std::string node = linha.substr(linha.find('=') + 1);
        // A step with nothing after the sign names no screen and is passed over. The others are
        // collected rather than asserted one by one, so a failure shows the complete list.
        if (!node.empty() && !d.nodes.count(node)) faltam.push_back(secao + ": " + node);
      }
    }
    // A list without sections would leave both loops idle and faltam empty, so the next check
    // alone would pass on it.
    EXPECT_FALSE(arquivo.ReadSections().empty());
    EXPECT_TRUE(faltam.empty()) << seletor << " lacks the screens:" << Junta(faltam);
  }
}

// Compares the answers named below with the keys the selector screens can write. It is a subset
// test: keys that a screen writes beyond the list are not reported.
TEST(CendoroData, EveryAnswerThePluginReadsIsWrittenBySomeScreen) {
  struct Caso {
    std::vector<std::string> descricoes;
    std::vector<ChaveIni> lidas;
  };
  // Chave folds section and key to lower case, as the description reader does for the keys it
  // records, so the mixed spellings here need not match the XML letter for letter.
  const std::vector<ChaveIni> veiculoGases = {
      Chave("Veiculo", "Tipo"),         Chave("Veiculo", "NumEscapamentos"), Chave("Veiculo", "Ano"),
      Chave("Veiculo", "NacImport"),    Chave("Veiculo", "Catalisador"),     Chave("Veiculo", "inj_ar_turbo"),
      Chave("Veiculo", "NrTempos"),     Chave("Veiculo", "Cilindradas"),     Chave("Veiculo", "Cilindradas_Desc"),
      Chave("Veiculo", "alimentacao_desc"), Chave("Veiculo", "placa"),       Chave("Veiculo", "marca"),
      Chave("Veiculo", "modelo"),       Chave("Veiculo", "proprietario"),    Chave("Combustiveis", "0"),
      Chave("Combustiveis", "1"),       Chave("Teste", "ProntoPraTeste"),
  };
  const std::vector<ChaveIni> veiculoDiesel = {
      Chave("Veiculo", "Tipo"),      Chave("Veiculo", "NumEscapamentos"), Chave("Veiculo", "Ano"),
      Chave("Veiculo", "DigitarRotacao"), Chave("Veiculo", "RotCorte_tp"), Chave("Veiculo", "MLMin"),
      Chave("Veiculo", "MLMax"),     Chave("Veiculo", "RotCorte"),        Chave("Veiculo", "RCMin"),
      Chave("Veiculo", "RCMax"),     Chave("Veiculo", "OpacMax"),         Chave("Veiculo", "alimentacao_desc"),
      Chave("Veiculo", "placa"),     Chave("Veiculo", "marca"),           Chave("Veiculo", "modelo"),
      Chave("Veiculo", "proprietario"), Chave("Teste", "ProntoPraTeste"),
  };
  const std::vector<Caso> casos = {
      {{Geral() + "/SelecionadorK7.xml"}, veiculoGases},
      {{Geral() + "/SelecionadorOpa.xml"}, veiculoDiesel},
      {{Geral() + "/library_norma.xml"}, {Chave("Veiculo", "Refrigeracao")}},
      {{Instalacao() + "/data/conf/library.xml"}, {Chave("Interrupcao", "Motivo"), Chave("teste", "fumaca_preta")}},
  };
  for (const Caso& caso : casos) {
    // Joins the keys of the case's descriptions before comparing, so an answer may come from
    // whichever of them writes it.
    std::set<ChaveIni> gravadas;
    for (const std::string& arquivo : caso.descricoes) {
      const DescricaoOpcoes d = Le(arquivo);
      gravadas.insert(d.chavesGravadas.begin(), d.chavesGravadas.end());
    }
    std::vector<std::string> faltam;
    for (const ChaveIni& chave : caso.lidas) {
      if (!gravadas.count(chave)) faltam.push_back("[" + chave.first + "] " + chave.second);
    }
    EXPECT_TRUE(faltam.empty()) << caso.descricoes.front() << " writes none of:" << Junta(faltam);
  }
}

// Checks a pre-inspection and an inspection list for each category, including the section that
// receives the answers and the numbering of the items.
TEST(CendoroData, EveryCategoryWithAProcedureHasBothChecklistsInThreeLanguages) {
  for (const char* categoria : {"Carro", "Moto", "Diesel"}) {
    for (const auto& [arquivo, secao] : {std::pair{"pre_insp.xml", "preinsp"}, std::pair{"insp.xml", "insp"}}) {
      const std::string caminho = Norma() + "/" + categoria + "/" + arquivo;
      SCOPED_TRACE(caminho);
      pugi::xml_document doc;
      // Stops the whole test at the first file that does not load; the remaining categories are
      // then not looked at.
      ASSERT_TRUE(doc.load_file(caminho.c_str()));
      // pugixml gives a null node for a missing child, and its text reads as "". A file without a
      // form therefore fails the expectations below instead of crashing the test.
      const pugi::xml_node form = doc.document_element().child("form");
      EXPECT_STREQ(form.child("section_resp").text().get(), secao);
      const pugi::xml_node itens = form.child("itens");
      // Without items the loop below would have nothing to check and the missing captions would go
      // unnoticed.
      EXPECT_FALSE(itens.children().empty());
      for (const char* idioma : {"caption_PT", "caption_EN", "caption_ES"}) {
        EXPECT_STRNE(form.child(idioma).text().get(), "");
        // The count restarts for each language. Names must run from item_1 without gaps and in
        // document order: item_1 followed by item_3 fails at the second item, where item_2 is
        // expected.
        int k = 0;
        for (const pugi::xml_node& item : itens.children()) {
          EXPECT_EQ(std::string(item.name()), "item_" + std::to_string(++k));
          EXPECT_STRNE(item.child(idioma).text().get(), "") << item.name();
        }
      }
    }
  }
}

// The panels of a parameter file, by name, as the station reads them.
std::set<std::string> Paineis(const std::string& arquivo) {
  const IniFile params(arquivo);
  std::set<std::string> nomes;
  const std::regex identificador("[A-Za-z_][A-Za-z0-9_]*");
  // A missing count reads as 0 and gives an empty set, so the fault shows up in the caller's
  // checks for particular panels.
  const int qtd = params.ReadInteger("geral", "qtd", 0);
  // Sections are numbered from 1: a qtd of 3 reads Param1 to Param3, and a Param4 in the same file
  // would be ignored.
  for (int i = 1; i <= qtd; ++i) {
    const std::string secao = "Param" + std::to_string(i);
    const std::string nome = params.ReadString(secao, "Nome", "");
    // regex_match needs the whole name to fit, so an absent section, whose name reads as "", fails
    // here too. EXPECT is required in this helper: the ASSERT forms return without a value and do
    // not compile in a function that returns one.
    EXPECT_TRUE(std::regex_match(nome, identificador)) << arquivo << " " << secao;
    // insert reports false for a name already in the set, which exposes two sections that define
    // the same panel.
    EXPECT_TRUE(nomes.insert(nome).second) << "twice: " << nome;
    for (const char* idioma : {"DescricaoPT", "DescricaoEN", "DescricaoES"}) {
      EXPECT_FALSE(params.ReadString(secao, idioma, "").empty()) << nome << " " << idioma;
    }
  }
  return nomes;
}

// Checks that the panels named here exist for gases and for opacity; Paineis has by then checked
// the names and descriptions of the panels themselves.
TEST(CendoroData, ParameterPanelsCoverEveryValueThePluginAndTheHostShow) {
  const std::set<std::string> gases = Paineis(Geral() + "/ParamsK7.ini");
  for (const char* nome : {"vHC", "vCO", "vCO2", "vO2", "vNOx", "vHCc", "vCOc", "vLambda", "vDiluicao", "vFatorDiluicao", "vRelAF"}) {
    EXPECT_TRUE(gases.count(nome)) << nome;
  }
  const std::set<std::string> opacidade = Paineis(Geral() + "/ParamsOpa.ini");
  EXPECT_TRUE(opacidade.count("vOpac_Inst"));
  EXPECT_TRUE(opacidade.count("vOpac_Porc"));
  // The number of panels needed follows from the diesel limits: with QtdMedicoesMax=4, vOpac_1 to
  // vOpac_4 must exist. Without the key, ten are required. Raising the limit therefore also means
  // adding panels to ParamsOpa.ini.
  const int aceleracoes = IniFile(Norma() + "/Diesel/Limites_Geral.ini").ReadInteger("EnsaioOpac", "QtdMedicoesMax", 10);
  for (int a = 1; a <= aceleracoes; ++a) EXPECT_TRUE(opacidade.count("vOpac_" + std::to_string(a))) << a;
}

}  // namespace

// The sample regulations that test diesel vehicles against their vehicle selection: an official
// opacity test is judged against the limit on the vehicle's plate, so both official step lists
// (speeds typed, SequenciaDiesel1, and captured, SequenciaDiesel0) ask it on a screen that
// requires the answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ini/ini_file.h"
#include "option_screen_descriptions.h"
#include "support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
using fumetra::testing::Chave;
using fumetra::testing::DescricaoOpcoes;

TEST(OpacityLimitAsked, BothOfficialDieselListsRequireTheVehiclesOpacityLimit) {
  const fs::path normas = fs::path(fumetra::testing::StageDir()) / "data" / "Normas";
  const std::string imagens = fumetra::testing::StageDir() + "/imgs";
  std::vector<std::string> comOpacimetro;
  for (const auto& norma : fs::directory_iterator(normas)) {
    const fs::path lista = norma.path() / "Geral" / "NodesOpa.ini";
    if (!fs::is_regular_file(lista)) continue;
    const std::string nome = norma.path().filename().string();
    comOpacimetro.push_back(nome);
    const DescricaoOpcoes telas =
        fumetra::testing::LeDescricaoOpcoes((norma.path() / "Geral" / "SelecionadorOpa.xml").string(), imagens);
    const fumetra::ini::IniFile passos(lista.string());
    for (const char* secao : {"SequenciaDiesel0", "SequenciaDiesel1"}) {
      SCOPED_TRACE(nome + " " + secao);
      std::vector<std::string> pedem;
      for (const std::string& linha : passos.ReadSectionLines(secao)) {
        const std::string node = linha.substr(linha.find('=') + 1);
        const auto obrigatorias = telas.obrigatoriasPorNode.find(node);
        if (obrigatorias != telas.obrigatoriasPorNode.end() && obrigatorias->second.count(Chave("Veiculo", "OpacMax"))) {
          pedem.push_back(node);
        }
      }
      EXPECT_EQ(pedem, std::vector<std::string>{"opacidade_max"});
    }
  }
  EXPECT_FALSE(comOpacimetro.empty());
}

}  // namespace

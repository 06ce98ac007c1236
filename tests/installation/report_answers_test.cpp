// The sample regulations' report layouts against their vehicle selection: every vehicle answer a
// layout prints is asked by a screen of the steps the regulation runs for that category, so no
// report field is left for an answer no operator was ever asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ini/ini_file.h"
#include "option_screen_descriptions.h"
#include "support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
using fumetra::testing::Chave;
using fumetra::testing::ChaveIni;
using fumetra::testing::DescricaoOpcoes;

// What a layout prints (as it names it) and the answer of SelVeic.ini that it comes from.
const std::map<std::string, ChaveIni>& RespostasImpressas() {
  static const std::map<std::string, ChaveIni> campos = {
      {"Geral_FastDataSet.\"cil\"", Chave("Veiculo", "Cilindradas_Desc")},
      {"[alimentacao]", Chave("Veiculo", "alimentacao_desc")},
      {"Geral_FastDataSet.\"placa\"", Chave("Veiculo", "placa")},
      {"Geral_FastDataSet.\"marca\"", Chave("Veiculo", "marca")},
      {"Geral_FastDataSet.\"modelo\"", Chave("Veiculo", "modelo")},
      {"Geral_FastDataSet.\"proprietario\"", Chave("Veiculo", "proprietario")},
  };
  return campos;
}

// The answers the layouts of a category folder (and its sub-folders) print.
std::map<std::string, ChaveIni> Impressas(const fs::path& categoria) {
  std::map<std::string, ChaveIni> impressas;
  for (const auto& e : fs::recursive_directory_iterator(categoria)) {
    if (e.path().extension() != ".fr3") continue;
    std::ifstream arquivo(e.path());
    std::stringstream texto;
    texto << arquivo.rdbuf();
    for (const auto& [campo, chave] : RespostasImpressas()) {
      if (texto.str().find(campo) != std::string::npos) impressas.emplace(campo, chave);
    }
  }
  return impressas;
}

// The nodes of the given sections of a step list, in file order.
std::vector<std::string> Passos(const fs::path& lista, const std::vector<std::string>& secoes) {
  const fumetra::ini::IniFile arquivo(lista.string());
  std::vector<std::string> nodes;
  for (const std::string& secao : secoes) {
    for (const std::string& linha : arquivo.ReadSectionLines(secao)) nodes.push_back(linha.substr(linha.find('=') + 1));
  }
  return nodes;
}

TEST(ReportAnswers, EveryVehicleAnswerALayoutPrintsIsAskedByTheCategorysSteps) {
  const fs::path normas = fs::path(fumetra::testing::StageDir()) / "data" / "Normas";
  const std::string imagens = fumetra::testing::StageDir() + "/imgs";
  int verificadas = 0;
  std::vector<std::string> faltam;
  for (const auto& norma : fs::directory_iterator(normas)) {
    const fs::path geral = norma.path() / "Geral";
    for (const char* categoria : {"Carro", "Moto", "Utilitario", "Caminhao", "Diesel"}) {
      const fs::path pasta = norma.path() / categoria;
      if (!fs::is_directory(pasta)) continue;
      const bool diesel = std::string(categoria) == "Diesel";
      const fs::path lista = geral / (diesel ? "NodesOpa.ini" : "NodesK7.ini");
      const DescricaoOpcoes telas =
          fumetra::testing::LeDescricaoOpcoes((geral / (diesel ? "SelecionadorOpa.xml" : "SelecionadorK7.xml")).string(), imagens);
      // Diesel: the steps with the speeds typed and without.
      const std::vector<std::vector<std::string>> sequencias =
          diesel ? std::vector<std::vector<std::string>>{{"SequenciaComum", "SequenciaDiesel0"},
                                                         {"SequenciaComum", "SequenciaDiesel1"}}
                 : std::vector<std::vector<std::string>>{{"SequenciaComum", std::string("Sequencia") + categoria}};
      const std::map<std::string, ChaveIni> impressas = Impressas(pasta);
      for (const auto& secoes : sequencias) {
        const std::vector<std::string> passos = Passos(lista, secoes);
        const std::string onde = norma.path().filename().string() + "/" + secoes.back();
        if (passos.size() <= 2) {
          faltam.push_back(onde + ": no vehicle steps, yet " + categoria + " has report layouts");
          continue;
        }
        std::set<ChaveIni> perguntadas;
        for (const std::string& node : passos) {
          const auto escritas = telas.chavesPorNode.find(node);
          if (escritas != telas.chavesPorNode.end()) perguntadas.insert(escritas->second.begin(), escritas->second.end());
        }
        for (const auto& [campo, chave] : impressas) {
          ++verificadas;
          if (!perguntadas.count(chave)) faltam.push_back(onde + ": " + campo + " (" + chave.second + ") is asked by no step");
        }
      }
    }
  }
  EXPECT_GT(verificadas, 0);
  std::string lista;
  for (const std::string& f : faltam) lista += "\n  " + f;
  EXPECT_TRUE(faltam.empty()) << lista;
}

}  // namespace

// The installation's msgs.ini against what the plug-ins show from it: every message key that the
// plug-ins' sources and the regulations' limits files name has its text in each language. (The
// station reads msgs.ini only for keys its own catalogue lacks, so a key both hold, such as
// msgRetireSonda, reads in msgs.ini as the plug-ins' step means it.)
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ini/ini_file.h"
#include "support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
using fumetra::ini::IniFile;

std::string InstalacaoDasMensagens() { return fumetra::testing::StageDir(); }

// Every message key written as a literal in the plug-ins' sources (the framework and the
// regulation units). A literal that is only the front of a key (the instrument word is added at
// run time) stands for its complete keys.
std::set<std::string> ChavesDoCodigo() {
  const std::regex literal(R"re("((?:msg|res|veic)[A-Z_][A-Za-z0-9_]*)")re");
  const std::set<std::string> prefixos = {"resTeste"};
  std::set<std::string> chaves;
  for (const char* pasta : {"/normframework", "/regulations"}) {
    for (const auto& e : fs::recursive_directory_iterator(std::string(FUMETRA_SOURCE_DIR) + pasta)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string texto = fumetra::testing::ReadText(e.path().string());
      for (auto it = std::sregex_iterator(texto.begin(), texto.end(), literal); it != std::sregex_iterator(); ++it) {
        const std::string chave = (*it)[1];
        if (prefixos.count(chave)) {
          chaves.insert(chave + "K7");
          chaves.insert(chave + "Opa");
        } else {
          chaves.insert(chave);
        }
      }
    }
  }
  return chaves;
}

// The message keys that the limits files of every regulation's category folders name.
std::set<std::string> ChavesDosLimites() {
  std::set<std::string> chaves;
  auto junta = [&](const std::string& chave) {
    if (!chave.empty()) chaves.insert(chave);
  };
  for (const auto& norma : fs::directory_iterator(InstalacaoDasMensagens() + "/data/Normas")) {
    if (!norma.is_directory()) continue;
    for (const auto& categoria : fs::directory_iterator(norma.path())) {
      if (!categoria.is_directory()) continue;
      for (const auto& e : fs::directory_iterator(categoria.path())) {
        if (e.path().filename().string().rfind("Limites_", 0) != 0) continue;
        const IniFile limites(e.path().string());
        junta(limites.ReadString("FumacaPreta", "Msg", ""));
        junta(limites.ReadString("FumacaPreta", "MsgConfirmacao", ""));
        junta(limites.ReadString("Temperatura", "MsgInicial", ""));
        const int passos = limites.ReadInteger("LimpesaDiesel", "QtdPassos", 0);
        for (int i = 1; i <= passos; ++i) junta(limites.ReadString("LimpesaDiesel", "Msg" + std::to_string(i), ""));
      }
    }
  }
  return chaves;
}

TEST(MessageTexts, EveryKeyThePluginsAndTheLimitsNameHasItsThreeTexts) {
  const std::set<std::string> doCodigo = ChavesDoCodigo();
  const std::set<std::string> dosLimites = ChavesDosLimites();
  // The scans would pass vacuously without keys; these two come from a regulation unit and from
  // the diesel limits.
  ASSERT_TRUE(doCodigo.count("msgDescontResiduos")) << "the source scan missed the regulation units";
  ASSERT_TRUE(dosLimites.count("msgLimpezaML")) << "the limits scan missed the diesel cleaning steps";
  const IniFile msgs(InstalacaoDasMensagens() + "/data/conf/msgs.ini");
  std::vector<std::string> faltam;
  for (const auto* conjunto : {&doCodigo, &dosLimites}) {
    for (const std::string& chave : *conjunto) {
      for (const char* idioma : {"DescricaoPT", "DescricaoEN", "DescricaoES"}) {
        if (msgs.ReadString(chave, idioma, "").empty()) faltam.push_back(chave + " " + idioma);
      }
    }
  }
  std::string lista;
  for (const std::string& f : faltam) lista += "\n  " + f;
  EXPECT_TRUE(faltam.empty()) << "msgs.ini lacks:" << lista;
}

}  // namespace

// The installation's msgs.ini against the station's own catalogue: a key that both hold reads the
// same in each language, so an instruction that the station and a plug-in both show reads one way.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ini/ini_file.h"
#include "messages/station_catalogue.h"
#include "support/temp_tree.h"

namespace {

TEST(MessageTexts, KeysOfTheStationsCatalogueReadTheSameInMsgsIni) {
  const std::string arquivo = fumetra::testing::StageDir() + "/data/conf/msgs.ini";
  ASSERT_TRUE(std::filesystem::is_regular_file(arquivo)) << arquivo;
  const fumetra::ini::IniFile msgs(arquivo);
  const char* const valores[] = {"DescricaoPT", "DescricaoEN", "DescricaoES"};
  std::set<std::string> comuns;
  std::vector<std::string> diferem;
  for (const fumetra::services::TEntradaCatalogo& entrada : fumetra::services::EntradasCatalogoEstacao()) {
    const std::string chave(entrada.chave);
    if (!msgs.SectionExists(chave)) continue;
    comuns.insert(chave);
    for (size_t idioma = 0; idioma < entrada.textos.size(); ++idioma) {
      const std::string texto = msgs.ReadString(chave, valores[idioma], "");
      if (texto != entrada.textos[idioma]) {
        diferem.push_back(chave + " " + valores[idioma] + ": \"" + texto + "\" instead of \"" +
                          std::string(entrada.textos[idioma]) + "\"");
      }
    }
  }
  // The keys the plug-ins and the station both use; the check would pass vacuously without them.
  for (const char* chave : {"msgLoopInterrompido", "msgMsgInicial", "msgRetireSonda"}) {
    EXPECT_TRUE(comuns.count(chave)) << chave << " is not in both";
  }
  std::string lista;
  for (const std::string& d : diferem) lista += "\n  " + d;
  EXPECT_TRUE(diferem.empty()) << "msgs.ini reads otherwise than the station:" << lista;
}

}  // namespace

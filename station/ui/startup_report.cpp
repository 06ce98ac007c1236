#include "startup_report.h"

#include "ini/ini_file.h"
#include "paths/path_resolver.h"

namespace fumetra::station {
namespace {

std::string LanguageCode(const std::string& language) {
  if (language == "English") return "EN";
  if (language == "Espa\xC3\xB1ol") return "ES";
  return "PT";
}

}  // namespace

std::string DescribeInstallation(const std::string& installation) {
  using fumetra::ini::IniFile;
  const IniFile options(fumetra::paths::ResolveIn(installation, "\\data\\conf\\res_opcoes.ini"));
  const std::string language = options.ReadString("regional", "idioma", "");
  const std::string code = LanguageCode(language);
  std::string out;
  out += "Installation folder: " + installation + "\n";
  out += "Language: " + (language.empty() ? std::string("(none)") : language) + " (" + code + ")\n";
  const std::string regulation = options.ReadString("norma", "diretorio_relativo", "");
  out += "Configured regulation: " + (regulation.empty() ? std::string("(none)") : regulation) + "\n";
  const int instrument = options.ReadInteger("Geral", "Equipamento", 0);
  out += "Configured instrument: " + std::string(instrument == 1 ? "gas analyser" : instrument == 2 ? "opacimeter" : "none") + "\n";
  out += "Regulation folders:\n";
  for (const std::string& folder : fumetra::paths::ListFolders(fumetra::paths::ResolveIn(installation, "\\data\\Normas"))) {
    const IniFile general(fumetra::paths::ResolveIn(folder, "Geral\\Geral.ini"));
    if (general.ReadSections().empty()) continue;
    out += "  " + fumetra::paths::FileName(folder) + ": " + general.ReadString("Geral", "Descricao" + code, "") + "\n";
    std::string instruments;
    if (general.ReadBool("Geral", "Gases", false)) instruments += " gas-analyser";
    if (general.ReadBool("Geral", "Opacidade", false)) instruments += " opacimeter";
    out += "    instruments:" + (instruments.empty() ? std::string(" none") : instruments) + "\n";
    const IniFile fuels(fumetra::paths::ResolveIn(folder, "Geral\\Combustiveis.ini"));
    for (int section = 1;; ++section) {
      const std::string description = fuels.ReadString(std::to_string(section), "Descricao" + code, "");
      if (description.empty()) break;
      out += "    fuel " + std::to_string(section) + ": " + description + "\n";
    }
  }
  return out;
}

}  // namespace fumetra::station

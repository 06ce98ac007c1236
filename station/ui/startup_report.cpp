/*
 * Builds a text of the configuration: installation, versions, language, the current regulation and
 * then each regulation folder. The current regulation's fuels come from the store, while those of
 * the folders are read from their own files during the call, so its cost grows with the number of
 * folders.
 */
#include "startup_report.h"

#include "config/combustiveis_ini.h"
#include "paths/path_resolver.h"
#include "system/windows_version.h"

namespace fumetra::station {
namespace {

using domain::TEquipamento;

std::string OrNone(const std::string& text) { return text.empty() ? std::string("(none)") : text; }

std::string InstrumentName(TEquipamento equipamento) {
  switch (equipamento) {
    case TEquipamento::eqK7: return "gas analyser";
    case TEquipamento::eqOpacimetro: return "opacimeter";
    case TEquipamento::eqNil: break;
  }
  return "none";
}

// Each name brings its own leading space, because callers write "instruments:" without one; both
// instruments give " gas-analyser opacimeter".
std::string Instruments(const domain::TNorma& norma) {
  std::string out;
  if (norma.eqK7) out += " gas-analyser";
  if (norma.eqOpacimetro) out += " opacimeter";
  return out.empty() ? std::string(" none") : out;
}

// One line per fuel, such as "  fuel 1: Name (priority 2)"; an empty list gives an empty string,
// so no heading or gap appears.
std::string Fuels(const config::TCombustiveis& fuels, const std::string& indent) {
  std::string out;
  for (const config::TCombustivel& c : fuels.Items()) {
    out += indent + "fuel " + std::to_string(c.Codigo) + ": " + c.Descricao + " (priority " + std::to_string(c.Prioridade) + ")\n";
  }
  return out;
}

}  // namespace

std::string DescribeConfiguration(config::TConfGeral& conf) {
  const config::TRegional& regional = conf.Regional();
  const domain::TNorma& atual = regional.NormaAtual;
  std::string out;
  out += "Installation folder: " + conf.DirInstalacao() + "\n";
  out += "Software version: " + OrNone(conf.VersaoSoftware()) + " on " + conf.VersaoWindows() + "\n";
  out += "Language: " + OrNone(regional.Idioma) + " (" + regional.SiglaIdioma() + ")\n";
  out += "Configured regulation: " + OrNone(atual.DiretorioRelativo) + "\n";
  // An empty relative folder means no regulation is configured: the line above reads "(none)" and
  // its details are left out.
  if (!atual.DiretorioRelativo.empty()) {
    out += "  description: " + OrNone(atual.Descricao) + "\n";
    out += "  plug-in: " + OrNone(atual.Dll) + "\n";
    out += "  instruments:" + Instruments(atual) + "\n";
    out += Fuels(conf.Combustiveis(), "  ");
  }
  out += "Configured instrument: " + InstrumentName(conf.Equipamento()) + "\n";
  out += "Regulation folders:\n";
  for (const domain::TNorma& norma : conf.Normas()) {
    out += "  " + norma.DiretorioRelativo + ": " + norma.Descricao + "\n";
    out += "    instruments:" + Instruments(norma) + "\n";
    const config::TCombustiveis fuels =
        config::LerArquivoCombustiveis(paths::Resolve(norma.Diretorio + "\\Geral\\Combustiveis.ini"), regional.SiglaIdioma());
    out += Fuels(fuels, "    ");
  }
  return out;
}

}  // namespace fumetra::station

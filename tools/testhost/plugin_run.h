#pragma once
// Running a scenario against a real plug-in: the plug-in that the installation's current
// regulation names (its Geral.ini's Dll) is loaded and bound through the station's own binder,
// prepared as the station prepares it (installation folder, the 23 callbacks, engine-speed and
// temperature capture on), and its IniciaTeste runs under the scenario player. The plug-in is
// unloaded when the test returns.
#include <string>
#include <string_view>

#include "pluginhost/plugin_library.h"
#include "scenario_player.h"

namespace fumetra::testhost {

// The control calls through the plug-in's exports.
class TAlvoPlugin : public TAlvoControle {
 public:
  explicit TAlvoPlugin(const pluginhost::PluginExports& exports) : e_(exports) {}
  domain::TResultado IniciaTeste() override;
  void Interrompe() override { e_.Interrompe(); }
  void SetPausa(bool valor) override { e_.SetPausa(valor ? 1 : 0); }
  bool GetPausa() override { return e_.GetPausa() != 0; }
  void SetRpmEnabled(bool valor) override { e_.SetRpmEnabled(valor ? 1 : 0); }
  bool GetRpmEnabled() override { return e_.GetRpmEnabled() != 0; }
  void SetTempEnabled(bool valor) override { e_.SetTempEnabled(valor ? 1 : 0); }
  bool GetTempEnabled() override { return e_.GetTempEnabled() != 0; }
  bool GetCaptacaoRPM() override { return e_.GetCaptacaoRPM() != 0; }
  void SalvaContinuo() override { e_.SalvaContinuo(); }
  void Desatribui(std::string_view callback) override;

 private:
  const pluginhost::PluginExports& e_;
};

struct TExecucaoPlugin {
  bool executou = false;  // the plug-in was loaded and its test ran
  std::string erro;       // why not
  domain::TResultado resultado = domain::TResultado::tErrNone;
};

TExecucaoPlugin ExecutaPlugin(const std::string& dirInstalacao, TReprodutor& reprodutor);

}  // namespace fumetra::testhost

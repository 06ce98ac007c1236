/*
 * Finds the plug-in through the installation's configuration, loads it, binds the player's
 * handlers to its exports and lets the player drive the test through TAlvoPlugin. A failure before
 * the test returns early, with executou still false and the reason in erro. TAlvoPlugin keeps a
 * reference to the exports, so Unload comes after its last use.
 */
#include "plugin_run.h"

#include "config/conf_geral.h"
#include "pluginhost/callback_binding.h"

namespace fumetra::testhost {

domain::TResultado TAlvoPlugin::IniciaTeste() { return static_cast<domain::TResultado>(e_.IniciaTeste()); }

// The macro expands to one comparison for each callback in the list, and a name outside it changes
// nothing.
void TAlvoPlugin::Desatribui(std::string_view callback) {
#define FUMETRA_UNASSIGN(event) \
  if (callback == #event) e_.SetOnDll##event(nullptr, nullptr);
  FUMETRA_PLUGIN_CALLBACKS(FUMETRA_UNASSIGN)
#undef FUMETRA_UNASSIGN
}

TExecucaoPlugin ExecutaPlugin(const std::string& dirInstalacao, TReprodutor& reprodutor) {
  TExecucaoPlugin execucao;
  config::TConfGeral& conf = config::TConfGeral::GI();
  // The folder must be set before ReadConf.
  conf.SetDirInstalacao(dirInstalacao);
  conf.ReadConf();
  const std::string& dll = conf.Regional().NormaAtual.Dll;
  if (dll.empty()) {
    execucao.erro = "no regulation with a plug-in is configured in " + dirInstalacao;
    return execucao;
  }
  pluginhost::PluginLibrary plugin;
  if (!plugin.Load(dll)) {
    execucao.erro = plugin.Error();
    return execucao;
  }
  const pluginhost::PluginExports& exports = plugin.Exports();
  exports.SetDirInstalacao(dirInstalacao.c_str());
  pluginhost::PluginHandlers handlers;
  static_cast<domain::TDllCallbacks&>(handlers) = reprodutor.Handlers();
  handlers.OnHandlerException = [&](std::string_view evento, std::string_view erro) {
    reprodutor.Aviso("handler " + std::string(evento) + " failed: " + std::string(erro));
  };
  pluginhost::BindCallbacks(exports, handlers);
  exports.SetRpmEnabled(1);
  exports.SetTempEnabled(1);
  TAlvoPlugin alvo(exports);
  execucao.resultado = reprodutor.Executa(alvo);
  execucao.executou = true;
  plugin.Unload();
  return execucao;
}

}  // namespace fumetra::testhost

#pragma once
// The host's side of the callbacks: each handler becomes a (function, object) pair for its setter.
// A handler that throws never lets the exception into the plug-in: the plug-in receives the
// failure value (tErrDesconhecido for a result code; 2, "cancelled", from the vehicle selector and
// the checklist, so the plug-in's step loops end; false or 0 otherwise), and OnHandlerException
// is told (the station logs it).
#include <functional>
#include <string_view>

#include "domain/plugin_callbacks.h"
#include "pluginhost/plugin_library.h"

namespace fumetra::pluginhost {

struct PluginHandlers : domain::TDllCallbacks {
  std::function<void(std::string_view event, std::string_view what)> OnHandlerException;
};

// Calls the 23 setters in the host's order; an empty handler is handed over unassigned. The
// handlers object must stay in place while the plug-in is loaded.
void BindCallbacks(const PluginExports& exports, PluginHandlers& handlers);

}  // namespace fumetra::pluginhost

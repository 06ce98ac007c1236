#pragma once
// How a regulation plug-in names its regulation class. The export layer (plugin_exports.cpp,
// compiled into every plug-in) reaches the engine only through RegulationEngine(), which each
// plug-in defines once with FUMETRA_REGULATION_CLASS:
//
//   FUMETRA_REGULATION_CLASS(TCendoro)   // in the plug-in's regulation unit
//
// The class must derive from TNormativa and provide a static GI() that creates its engine on first
// use (a function-local static: it lives until the library is unloaded).
#include "engine/normativa.h"

namespace fumetra::normframework {

TNormativa& RegulationEngine();

}  // namespace fumetra::normframework

#define FUMETRA_REGULATION_CLASS(RegulationClass) \
  ::fumetra::normframework::TNormativa& ::fumetra::normframework::RegulationEngine() { return RegulationClass::GI(); }

// The 34 functions every regulation plug-in exports: thin wrappers that forward to the engine of
// the plug-in's regulation class. No exception leaves them: a failing call answers its failure
// value (tErrDesconhecido for IniciaTeste, false for the Boolean queries) and changes nothing else.
// This file is compiled into each plug-in (not into the framework library), so that every plug-in
// exports the functions itself.
#include "boundary/callback_slots.h"
#include "boundary/export_guard.h"
#include "boundary/fumetra_plugin.h"
#include "exports/regulation_class.h"

using fumetra::boundary::AssignCallback;
using fumetra::boundary::GuardedCall;
using fumetra::boundary::TextFromBoundary;
using fumetra::normframework::RegulationEngine;

namespace {

fumetra_Boolean Booleano(bool valor) { return valor ? 1 : 0; }

}  // namespace

extern "C" {

void SetDirInstalacao(const char* dir) {
  GuardedCall([&] { RegulationEngine().SetDirInstalacao(TextFromBoundary(dir)); });
}

fumetra_TResultado IniciaTeste(void) {
  return GuardedCall<fumetra_TResultado>(FUMETRA_tErrDesconhecido,
                                         [] { return fumetra::domain::Ord(RegulationEngine().IniciaTeste()); });
}

void Interrompe(void) {
  GuardedCall([] { RegulationEngine().Interrompe(); });
}

void SalvaContinuo(void) {
  GuardedCall([] { RegulationEngine().SalvaContinuo(); });
}

void SetPausa(fumetra_Boolean value) {
  GuardedCall([&] { RegulationEngine().SetPausa(value != 0); });
}

fumetra_Boolean GetPausa(void) {
  return GuardedCall<fumetra_Boolean>(0, [] { return Booleano(RegulationEngine().Pausa()); });
}

void SetRpmEnabled(fumetra_Boolean value) {
  GuardedCall([&] { RegulationEngine().SetRpmEnabled(value != 0); });
}

void SetTempEnabled(fumetra_Boolean value) {
  GuardedCall([&] { RegulationEngine().SetTempEnabled(value != 0); });
}

fumetra_Boolean GetRpmEnabled(void) {
  return GuardedCall<fumetra_Boolean>(0, [] { return Booleano(RegulationEngine().RpmEnabled()); });
}

fumetra_Boolean GetTempEnabled(void) {
  return GuardedCall<fumetra_Boolean>(0, [] { return Booleano(RegulationEngine().TempEnabled()); });
}

fumetra_Boolean GetCaptacaoRPM(void) {
  return GuardedCall<fumetra_Boolean>(0, [] { return Booleano(RegulationEngine().GetCaptacaoRPM()); });
}

#define FUMETRA_DEFINE_SETTER(event)                                                                       \
  void SetOnDll##event(fumetra_TOnDll##event fn, void* object) {                                         \
    GuardedCall([&] { AssignCallback(RegulationEngine().Callbacks().OnDll##event, fn, object); }); \
  }
FUMETRA_PLUGIN_CALLBACKS(FUMETRA_DEFINE_SETTER)
#undef FUMETRA_DEFINE_SETTER

}  // extern "C"

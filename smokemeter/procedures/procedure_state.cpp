/*
 * Holds the one state object that the procedures and their timer callbacks share.
 */
#include "procedures/procedure_state.h"

#include "events/event_dispatcher.h"

namespace turvalink {

namespace {
ProcedureState gProcedures;
}  // namespace

ProcedureState& Procedures() { return gProcedures; }
void ResetProcedureState() { gProcedures = ProcedureState{}; }

bool KillProcedureTimer(TimerId& id) {
  if (id == 0) return true;
  const bool killed = Events().KillTimer(id);
  // Cleared even when the kill fails, so a repeated call returns true.
  id = 0;
  return killed;
}

}  // namespace turvalink

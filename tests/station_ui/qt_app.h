#pragma once
// One QApplication for a test executable, and one copy of the staged installation that the
// process-wide configuration points at (the layout and the windows read it).
#include <string>

namespace fumetra::testing {

void GaranteAplicacaoQt();
// The installation copy's root; made (and set as the configuration's installation folder) on
// first use.
const std::string& InstalacaoDeTeste();

}  // namespace fumetra::testing

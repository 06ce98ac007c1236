#pragma once
// The fast variant of the sample installation: the same files with short times, so that tests
// drive whole official procedures on the real clock in a few seconds.
#include <string>

#include "support/temp_tree.h"

namespace fumetra::testing {

// Divides every wait of an installation tree by `divisor`: the instruments' timings of
// data/conf/equipamento.ini (every fTime… key) and the holds, measuring and cleaning times of each
// regulation category's Limites_Geral.ini; the time limits (acceleration, deceleration, leaving
// idle, temperature) stay. A wait the file leaves to its default is written shortened too; a wait
// that is not 0 stays at least 1 ms, so no wait that a procedure relies on disappears.
void ShortenTimes(const std::string& root, int divisor);

// A fresh copy of the staged installation inside dir, with its times divided by `divisor`.
std::string CopyFastStage(const TempDir& dir, int divisor = 50);

}  // namespace fumetra::testing

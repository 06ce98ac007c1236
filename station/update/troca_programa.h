#pragma once
// The work of the update program that the station starts after an update brought a new main
// program: wait until the running station has ended, put bin/Fumetra_new in the place of
// bin/Fumetra in one rename, and start the station again.
#include <chrono>
#include <string>

namespace fumetra::update {

// True while a process runs the program at this (native, real) path.
bool ProgramaEmExecucao(const std::string& programa);

// Waits up to `limite` for the program to end (polling every 100 ms), then renames `novo` over
// `programa` (executable) and syncs the folder. False when `novo` is missing or the rename or sync
// fails; a program still running after the limit is replaced all the same (its process keeps the
// old file until it ends).
bool TrocaPrograma(const std::string& programa, const std::string& novo, std::chrono::milliseconds limite);

}  // namespace fumetra::update

#pragma once
// The system version as the station's older code knows it: a number major x 10 + minor, where
// this platform counts as a current system (100), and a name for the running system.
#include <string>
#include <string_view>

namespace fumetra::system {

inline constexpr int kNumeroVersaoAtual = 100;

int NumeroVersaoWindows();

// The name for a version number: the names of the older systems for their numbers, else the
// name of the running system given.
std::string NomeDaVersao(int numero, std::string_view sistemaAtual);

// The running system's name and release (from uname), e.g. "Linux 6.1.0-18-amd64".
std::string NomeSistema();

// NomeDaVersao of this system's number and name.
std::string NomeVersaoWindows();

}  // namespace fumetra::system

#pragma once
// Language, altitude and current regulation of the station.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/norma.h"

namespace fumetra::config {

// "PT" for exactly "Português", "EN" for exactly "English", "ES" for exactly "Español"; "PT" for
// anything else (the comparison is exact: "english" gives "PT").
std::string SiglaDoIdioma(std::string_view idioma);

struct TRegional {
  domain::TNorma NormaAtual;
  std::string Idioma;  // "Português", "English" or "Español"
  uint32_t Altitude = 0;
  std::string AltitudeDesc;
  std::string SiglaIdioma() const { return SiglaDoIdioma(Idioma); }
};

}  // namespace fumetra::config

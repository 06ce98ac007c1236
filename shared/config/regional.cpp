/*
 * Chooses a two-letter language code from a language name, defaulting to Portuguese.
 */
#include "config/regional.h"

namespace fumetra::config {

std::string SiglaDoIdioma(std::string_view idioma) {
  if (idioma == "English") return "EN";
  if (idioma == "Espa\u00F1ol") return "ES";
  return "PT";
}

}  // namespace fumetra::config

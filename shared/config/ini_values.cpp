/*
 * Looks up values in a document already in memory and converts them, without touching the file.
 * Integers, reals and texts query the document directly, while Booleans go through LerInteiro.
 */
#include "config/ini_values.h"

#include "numbers/number_format.h"

namespace fumetra::config {

std::string LerTexto(const ini::IniDocument& doc, std::string_view section, std::string_view key, std::string_view fallback) {
  auto value = doc.Value(section, key);
  // A key present with an empty value gives "", not the fallback.
  return value ? std::move(*value) : std::string(fallback);
}

int32_t LerInteiro(const ini::IniDocument& doc, std::string_view section, std::string_view key, int32_t fallback) {
  const auto value = doc.Value(section, key);
  return value ? numbers::ParseInt32Or(*value, fallback) : fallback;
}

bool LerBooleano(const ini::IniDocument& doc, std::string_view section, std::string_view key, bool fallback) {
  // "2" is true and "0" is false; a word such as "yes" does not parse and gives the fallback.
  return LerInteiro(doc, section, key, fallback ? 1 : 0) != 0;
}

double LerReal(const ini::IniDocument& doc, std::string_view section, std::string_view key, double fallback) {
  const auto value = doc.Value(section, key);
  return value ? numbers::ParseRealOr(*value, fallback) : fallback;
}

}  // namespace fumetra::config

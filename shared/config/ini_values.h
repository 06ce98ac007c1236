#pragma once
// Typed lookups in an INI file read once, with the profile-function rules of IniFile: a missing
// key or a value that does not parse gives the default; Booleans are integers other than 0.
#include <cstdint>
#include <string>
#include <string_view>

#include "ini/ini_document.h"

namespace fumetra::config {

std::string LerTexto(const ini::IniDocument& doc, std::string_view section, std::string_view key, std::string_view fallback);
int32_t LerInteiro(const ini::IniDocument& doc, std::string_view section, std::string_view key, int32_t fallback);
bool LerBooleano(const ini::IniDocument& doc, std::string_view section, std::string_view key, bool fallback);
double LerReal(const ini::IniDocument& doc, std::string_view section, std::string_view key, double fallback);

}  // namespace fumetra::config

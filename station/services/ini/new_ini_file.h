#pragma once
// The station's INI helper: the shared INI file plus multi-line values and searches. A value with
// line breaks is stored on one line with ">||<" in place of each break.
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_file.h"

namespace fumetra::services {

inline constexpr std::string_view kQuebraIni = ">||<";

// Every line break (CR LF, or a lone CR or LF) replaced by ">||<".
std::string QuebrasParaIni(std::string_view texto);
// Every ">||<" (any letter case) replaced by CR LF.
std::string IniParaQuebras(std::string_view texto);

class TNewIniFile : public fumetra::ini::IniFile {
 public:
  using IniFile::IniFile;

  // Section names in file order, as many as a 64 KiB name list holds (each name and a
  // terminator; the list itself ends with one more).
  std::vector<std::string> ReadSections() const;
  // The value of every key of the section, in file order.
  std::vector<std::string> LerValoresChave(std::string_view section) const;

  std::vector<std::string> ReadLines(std::string_view section, std::string_view key) const;
  std::string ReadText(std::string_view section, std::string_view key) const;
  // Each line followed by a break, all stored as one value.
  bool WriteLines(std::string_view section, std::string_view key, const std::vector<std::string>& lines) const;
  bool WriteText(std::string_view section, std::string_view key, std::string_view text) const;

  // "%" lists every section; any other text the sections whose name contains it (without case
  // sensitivity compared in upper case).
  std::vector<std::string> BuscaChave(std::string_view text, bool caseSensitive) const;
  // The sections in which the key holds exactly this value.
  std::vector<std::string> Busca(std::string_view key, std::string_view value) const;
};

}  // namespace fumetra::services

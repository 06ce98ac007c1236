#pragma once
// An INI file on disk. Every operation looks at the file (and a write atomically replaces it), so
// what one operation writes the next one reads, from any object or process; a file unchanged since
// it was last read is taken from memory (ini/ini_cache.h) instead of being read again. Reads of a
// missing file or key give the default. A write returns false when it could not be made; it never
// throws. Files are written in UTF-8 with CR LF line ends; a file that is not valid UTF-8 is read
// as Windows-1252 and re-encoded whole on its first write.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ini/ini_document.h"

namespace fumetra::ini {

class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  // Reals with a decimal comma; anything else gives the fallback.
  double ReadFloat(std::string_view section, std::string_view key, double fallback) const;
  bool ValueExists(std::string_view section, std::string_view key) const;

  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;        // key names
  std::vector<std::string> ReadSectionLines(std::string_view section) const;   // name=value lines
  bool SectionExists(std::string_view section) const;
  // The whole file parsed once, for several lookups from one read.
  IniDocument ReadDocument() const;

  // A name or value that would not read back as written (WritableSectionName, WritableKeyName,
  // WritableValue) is refused (false).
  bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;
  bool WriteInteger(std::string_view section, std::string_view key, int64_t value) const;
  bool WriteBool(std::string_view section, std::string_view key, bool value) const;
  bool WriteFloat(std::string_view section, std::string_view key, double value) const;
  // Several keys of one section in one replacement of the file, in the order given (a key given
  // twice keeps the later value); nothing is written when any name or value is refused.
  bool WriteStrings(std::string_view section, const std::vector<std::pair<std::string, std::string>>& pairs) const;
  bool EraseSection(std::string_view section) const;
  // Several changes, possibly to several sections, in one replacement of the file, so that a crash
  // leaves all of them or none. `edit` changes the parsed document and returns whether it changed
  // anything; a name or value it sets that cannot be written is refused by IniDocument::SetValue.
  bool Edit(const std::function<bool(IniDocument&)>& edit) const;
  bool DeleteKey(std::string_view section, std::string_view key) const;

 private:
  std::string path_;
};

}  // namespace fumetra::ini

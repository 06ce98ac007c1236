#include "ini/ini_file.h"

#include <optional>

#include "fs/file_io.h"
#include "ini/ini_document.h"
#include "ini/ini_section_text.h"
#include "numbers/number_format.h"
#include "text/encoding.h"

namespace fumetra::ini {
namespace {

struct Loaded {
  IniDocument document;
  bool exists = false;
  bool needsReencoding = false;
  bool hadBom = false;
};

Loaded Load(const std::string& path) {
  Loaded loaded;
  const auto bytes = fumetra::fs::ReadWholeFile(path);
  if (!bytes) return loaded;
  auto decoded = fumetra::text::DecodeFileText(*bytes);
  loaded.exists = true;
  loaded.needsReencoding = !decoded.wasUtf8;
  loaded.hadBom = decoded.hadBom;
  loaded.document = IniDocument(decoded.utf8);
  return loaded;
}

bool Store(const std::string& path, const Loaded& loaded) {
  std::string bytes = loaded.hadBom ? "\xEF\xBB\xBF" : "";
  bytes += loaded.document.Serialize();
  return fumetra::fs::WriteFileAtomic(path, bytes);
}

template <typename Edit>
bool Modify(const std::string& path, Edit edit) {
  Loaded loaded = Load(path);
  const bool changed = edit(loaded.document);
  if (!changed && !loaded.needsReencoding) return true;
  return Store(path, loaded);
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const auto value = Load(path_).document.Value(section, key);
  return value ? *value : std::string(fallback);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
  const auto value = Load(path_).document.Value(section, key);
  return value ? fumetra::numbers::ParseInt32Or(*value, fallback) : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const {
  const auto value = Load(path_).document.Value(section, key);
  return value ? fumetra::numbers::ParseRealOr(*value, fallback) : fallback;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return Load(path_).document.Value(section, key).has_value();
}

std::vector<std::string> IniFile::ReadSections() const { return Load(path_).document.SectionNames(); }

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  return Load(path_).document.KeyNames(section);
}

std::vector<std::string> IniFile::ReadSectionLines(std::string_view section) const {
  return Load(path_).document.RawLines(section);
}

bool IniFile::SectionExists(std::string_view section) const { return Load(path_).document.SectionExists(section); }

IniDocument IniFile::ReadDocument() const { return Load(path_).document; }

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) const {
  return WriteStrings(section, {{std::string(key), std::string(value)}});
}

bool IniFile::WriteStrings(std::string_view section,
                           const std::vector<std::pair<std::string, std::string>>& pairs) const {
  if (!WritableName(section, false)) return false;
  for (const auto& [key, value] : pairs) {
    if (!OneLine(value) || !WritableName(key, true)) return false;
  }
  return Modify(path_, [&](IniDocument& doc) {
    for (const auto& [key, value] : pairs) doc.SetValue(section, key, value);
    return !pairs.empty();
  });
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) const {
  return WriteString(section, key, fumetra::numbers::FormatInt(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) const {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(std::string_view section, std::string_view key, double value) const {
  return WriteString(section, key, fumetra::numbers::FormatGeneral(value));
}

bool IniFile::EraseSection(std::string_view section) const {
  if (!fumetra::fs::FileExists(path_)) return true;
  return Modify(path_, [&](IniDocument& doc) { return doc.EraseSection(section); });
}

bool IniFile::Edit(const std::function<bool(IniDocument&)>& edit) const { return Modify(path_, edit); }

bool IniFile::DeleteKey(std::string_view section, std::string_view key) const {
  if (!fumetra::fs::FileExists(path_)) return true;
  return Modify(path_, [&](IniDocument& doc) { return doc.DeleteKey(section, key); });
}

}  // namespace fumetra::ini

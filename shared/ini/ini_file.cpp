/*
 * Answers lookups and makes changes for one INI path, keeping nothing but that path between calls.
 * Lookups go through Read and query the kept document in place. Changes go through Modify, which
 * edits a private copy from Load and has Store replace the file. The writers of single values all
 * end in WriteStrings, so its checks cover them too.
 */
#include "ini/ini_file.h"

#include <optional>

#include "fs/file_io.h"
#include "ini/ini_cache.h"
#include "ini/ini_document.h"
#include "ini/ini_section_text.h"
#include "numbers/number_format.h"

namespace fumetra::ini {
namespace {

struct Loaded {
  IniDocument document;
  bool exists = false;
  bool needsReencoding = false;
  bool hadBom = false;
};

// For a change: a copy of the file's document that the change may edit.
Loaded Load(const std::string& path) {
  const IniSnapshot snapshot = ReadIniSnapshot(path);
  // The copy keeps an edit out of the shared snapshot, so other readers do not see values that
  // have not reached the disk.
  return Loaded{*snapshot.document, snapshot.exists, snapshot.needsReencoding, snapshot.hadBom};
}

// For a lookup: the document as kept, without a copy.
std::shared_ptr<const IniDocument> Read(const std::string& path) { return ReadIniSnapshot(path).document; }

bool Store(const std::string& path, const Loaded& loaded) {
  std::string bytes = loaded.hadBom ? "\xEF\xBB\xBF" : "";
  bytes += loaded.document.Serialize();
  // A read between this call and the replacement can still load the old content, which is why the
  // snapshot is dropped again after the write.
  ForgetIniSnapshot(path);
  const bool written = fumetra::fs::WriteFileAtomic(path, bytes);
  // Whatever happened on the disk, the next read goes to it.
  ForgetIniSnapshot(path);
  return written;
}

template <typename Edit>
bool Modify(const std::string& path, Edit edit) {
  Loaded loaded = Load(path);
  const bool changed = edit(loaded.document);
  // An edit that changes nothing counts as success and leaves the disk alone, except that a file
  // due for re-encoding is still written.
  if (!changed && !loaded.needsReencoding) return true;
  return Store(path, loaded);
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const auto value = Read(path_)->Value(section, key);
  return value ? *value : std::string(fallback);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
  const auto value = Read(path_)->Value(section, key);
  return value ? fumetra::numbers::ParseInt32Or(*value, fallback) : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // The fallback travels as 1 or 0 through the integer reader, so a missing key gives it back
  // unchanged; a stored 2 reads as true.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const {
  const auto value = Read(path_)->Value(section, key);
  return value ? fumetra::numbers::ParseRealOr(*value, fallback) : fallback;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return Read(path_)->Value(section, key).has_value();
}

std::vector<std::string> IniFile::ReadSections() const { return Read(path_)->SectionNames(); }

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  return Read(path_)->KeyNames(section);
}

std::vector<std::string> IniFile::ReadSectionLines(std::string_view section) const {
  return Read(path_)->RawLines(section);
}

bool IniFile::SectionExists(std::string_view section) const { return Read(path_)->SectionExists(section); }

IniDocument IniFile::ReadDocument() const { return *Read(path_); }

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) const {
  return WriteStrings(section, {{std::string(key), std::string(value)}});
}

bool IniFile::WriteStrings(std::string_view section,
                           const std::vector<std::pair<std::string, std::string>>& pairs) const {
  // Names and values are all checked before the file is loaded, so one bad pair refuses the whole
  // list and SetValue below has no reason to refuse.
  if (!WritableSectionName(section)) return false;
  for (const auto& [key, value] : pairs) {
    if (!WritableValue(value) || !WritableKeyName(key)) return false;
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
  // When the section is not there, EraseSection returns false, which Modify takes as nothing to do
  // and not as a failure.
  return Modify(path_, [&](IniDocument& doc) { return doc.EraseSection(section); });
}

// Changes made by a callback that returns false are dropped with the copy, unless the file needs
// re-encoding: then the copy is written as the callback left it.
bool IniFile::Edit(const std::function<bool(IniDocument&)>& edit) const { return Modify(path_, edit); }

bool IniFile::DeleteKey(std::string_view section, std::string_view key) const {
  if (!fumetra::fs::FileExists(path_)) return true;
  return Modify(path_, [&](IniDocument& doc) { return doc.DeleteKey(section, key); });
}

}  // namespace fumetra::ini

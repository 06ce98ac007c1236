#pragma once
// The parsed form of an INI file, with the lookup rules of the Windows profile functions:
// section and key names compared without regard to case, the first occurrence wins, names and
// values trimmed, one pair of surrounding quotes stripped from a value, ';' comment lines.
// Every line keeps its own bytes and line end, so an edit changes only the lines it touches.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fumetra::ini {

class IniDocument {
 public:
  IniDocument() = default;
  // Content in UTF-8 (already decoded).
  explicit IniDocument(std::string_view utf8);

  std::string Serialize() const;

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  std::vector<std::string> SectionNames() const;
  // Key names of the section (first occurrence of the section), in file order, repeats kept.
  std::vector<std::string> KeyNames(std::string_view section) const;
  // The section's name=value lines (trimmed), in file order.
  std::vector<std::string> RawLines(std::string_view section) const;
  // Every section header in file order with its name=value lines (a repeated header is listed
  // again), for callers that look through a whole file in one pass.
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
  };
  std::vector<Section> Sections() const;
  // The section name of a header line ("[name]", trimmed), or nothing for any other line.
  static std::optional<std::string> SectionHeader(std::string_view line);
  // True only for a section that holds at least one key.
  bool SectionExists(std::string_view section) const;

  // Sets the value (adding the section and key as needed). A name or value that could not be read
  // back as written (see Writable*) is refused: false, and the document stays as it was.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes every occurrence of the section with its lines; false when there was none.
  bool EraseSection(std::string_view section);
  // Removes the key's first line in the section; false when there was none.
  bool DeleteKey(std::string_view section, std::string_view key);

 private:
  struct Line {
    std::string text;  // without its line end
    std::string eol;   // "\r\n", "\n", "\r" or "" for a last line without one
  };
  struct KeyLine {
    std::string name;
    std::string value;
  };
  static std::optional<KeyLine> ParseKeyLine(std::string_view line);
  // Index of the first header line of the section, or npos.
  size_t FindSection(std::string_view section) const;
  // One past the last line of the section that starts at header index.
  size_t SectionEnd(size_t header) const;
  // Index of the key's first line in the section that starts at header index, or npos.
  size_t FindKey(size_t header, std::string_view key) const;

  std::vector<Line> lines_;
};

// Strips one pair of matching surrounding quotes, single or double.
std::string StripQuotes(std::string_view value);

// What can be written so that it reads back as that name or value: everything on one line; a
// section name without ']'; a key name without '=' that does not begin with ';' or '[' (its line
// would read as a comment or as a section header, taking the keys below it away from their
// section). An empty key name is written like the profile functions write it, as a line no
// lookup finds.
bool WritableSectionName(std::string_view name);
bool WritableKeyName(std::string_view name);
bool WritableValue(std::string_view value);

}  // namespace fumetra::ini

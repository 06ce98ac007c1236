#include "backup/archive_entry_path.h"

namespace fumetra::backup {

std::optional<ArchiveEntryPath> CheckArchiveEntryPath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
  if (name.find(':') != std::string_view::npos) return std::nullopt;  // drive ("C:") or stream
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  ArchiveEntryPath result;
  result.isDirectory = name.back() == '/' || name.back() == '\\';
  size_t pos = 0;
  while (pos <= name.size()) {
    size_t next = name.find_first_of("/\\", pos);
    if (next == std::string_view::npos) next = name.size();
    const std::string_view component = name.substr(pos, next - pos);
    pos = next + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") return std::nullopt;
    if (!result.relative.empty()) result.relative += '/';
    result.relative += component;
  }
  if (result.relative.empty()) return std::nullopt;
  return result;
}

}  // namespace fumetra::backup

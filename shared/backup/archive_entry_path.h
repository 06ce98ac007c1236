#pragma once
// The path an archive entry names, checked before anything is extracted. Archives made on the
// original platform may separate components with '\' as well as '/'. An entry whose path is
// absolute ("/x", "\x", "C:x") or climbs with ".." could write outside the result store, so it
// makes the whole archive refused.
#include <optional>
#include <string>
#include <string_view>

namespace fumetra::backup {

struct ArchiveEntryPath {
  std::string relative;  // components joined by '/', without "." or empty components
  bool isDirectory = false;
};

// nullopt: the entry must not be extracted (absolute, "..", or no component at all).
std::optional<ArchiveEntryPath> CheckArchiveEntryPath(std::string_view entryName);

}  // namespace fumetra::backup

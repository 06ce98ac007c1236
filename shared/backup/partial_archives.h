#pragma once
// Archives whose backup was interrupted, recognised by name in the archive folder: the file
// layer's temporary file of an archive (".<archive>.tmp-XXXXXX") and the temporary file that
// earlier versions of the station left beside an archive ("<archive>.XXXXXX").
#include <string>
#include <string_view>

#include "fs/cleanup_report.h"

namespace fumetra::backup {

bool IsPartialArchiveName(std::string_view name);

// Removes the partial archives of the folder (native path); one text per file for the log.
fs::CleanupReport RemovePartialArchives(const std::string& archiveFolder);

}  // namespace fumetra::backup

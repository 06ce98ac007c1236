#pragma once
// What an interrupted restore left beside the result store, put right at the next start: with no
// store under its name (a crash between the two renames of the swap) the store moved aside is put
// back; a restored store in place makes the old one aside unneeded; trees being built are removed.
#include <string>

#include "fs/cleanup_report.h"

namespace fumetra::backup {

// store: native path of the result store. One text per thing found and what was done, for the log
// (none when nothing was found); what could not be put right among them.
fs::CleanupReport RecoverInterruptedRestore(const std::string& store);

}  // namespace fumetra::backup

#pragma once
// What an interrupted restore left beside the result store, put right at the next start: with no
// store under its name (a crash between the two renames of the swap) the store moved aside is put
// back; a restored store in place makes the old one aside unneeded; trees being built are removed.
#include <string>
#include <vector>

namespace fumetra::backup {

// store: native path of the result store. Returns one text per thing found and what was done, for
// the log (empty when nothing was found).
std::vector<std::string> RecoverInterruptedRestore(const std::string& store);

}  // namespace fumetra::backup

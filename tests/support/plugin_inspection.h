#pragma once
// Looking at a built plug-in from the outside: the symbols it exports and whether it is still
// mapped in the process.
#include <set>
#include <string>

namespace fumetra::testing {

// The names `nm -D --defined-only` lists for the file.
std::set<std::string> DefinedDynamicSymbols(const std::string& path);
// The 34 names of the boundary header.
std::set<std::string> BoundaryExportNames();
// True while the file is loaded in this process (dlopen with RTLD_NOLOAD).
bool StillLoaded(const std::string& path);

}  // namespace fumetra::testing

#pragma once
// Stored paths use '\' and were written on a file system that ignores letter case, and one file
// set may spell a folder several ways (data\Normas, data\normas). The resolver turns a stored
// path into a native one, matching each existing component against the disk without regard to
// case: the exact spelling first, then the first of the entries that differ only in case (by byte
// order, so the choice is the same on every run). Components that do not exist keep their spelling.
#include <string>
#include <string_view>
#include <vector>

namespace fumetra::paths {

// A native prefix followed by a stored tail: everything before the first '\' is native and used
// as it stands; every '\' or '/' after it separates components.
std::string Resolve(std::string_view storedPath);
// The native folder followed by a stored tail ("\data\Normas\X" or "data\Normas\X").
std::string ResolveIn(std::string_view nativeFolder, std::string_view storedTail);

// Sorted by name without regard to case (then by bytes); full native paths.
std::vector<std::string> ListFolders(const std::string& nativeFolder);
std::vector<std::string> ListFiles(const std::string& nativeFolder, bool recursive);

std::string FileName(std::string_view path);      // after the last '/' or '\'
std::string ParentFolder(std::string_view path);  // before the last '/' or '\'

// Canonical spellings of the folders the station creates.
inline constexpr std::string_view kData = "data";
inline constexpr std::string_view kConf = "conf";
inline constexpr std::string_view kPersonal = "personal";
inline constexpr std::string_view kNormas = "Normas";
inline constexpr std::string_view kResultados = "Resultados";

}  // namespace fumetra::paths

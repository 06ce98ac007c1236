#pragma once
// Whole-file reads and atomic whole-file replacement. A replacement writes a temporary file in
// the same folder, flushes it to disk and renames it over the target, so a crash leaves either
// the old or the new file, never half of one. Failures are reported as values, never thrown.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fumetra::fs {

std::optional<std::string> ReadWholeFile(const std::string& path);

enum class WriteStep { CreateTemporary, WriteData, Flush, Rename };

// Replaces (or creates) the file with the given bytes; keeps the mode of an existing file.
// The folder must exist. Returns false on any failure, with no temporary file left behind.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// Tests make a chosen step fail: the hook returns false to fail that step.
using WriteFaultHook = std::function<bool(WriteStep step, const std::string& path)>;
void SetWriteFaultHookForTests(WriteFaultHook hook);

bool FileExists(const std::string& path);       // a regular file (or a link to one)
bool DirectoryExists(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateDirectories(const std::string& path);

}  // namespace fumetra::fs

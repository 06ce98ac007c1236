#pragma once
// Whole-file reads and atomic whole-file replacement (see atomic_file.h: temporary file, flush,
// rename, folder sync), so a crash leaves either the old or the new file, never half of one.
// Failures are reported as values, never thrown. Every change to the file system passes the
// fault hook of fault_hook.h.
#include <optional>
#include <string>
#include <string_view>

#include "fs/fault_hook.h"

namespace fumetra::fs {

std::optional<std::string> ReadWholeFile(const std::string& path);

// Synced: the file and its rename are on disk when the call returns. Deferred: the same atomic
// replacement without waiting for the disk, for writers of many files that then make them durable
// together with SyncFileSystem before the one write that commits them.
enum class Durability { Synced, Deferred };

// Replaces (or creates) the file with the given bytes; keeps the mode of an existing file.
// The folder must exist. Returns false on any failure (a failed flush or folder sync too), with
// no temporary file left behind. replaced (when given) tells whether the new bytes stand under the
// name all the same, which is so when only the folder sync failed.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, Durability durability = Durability::Synced,
                     bool* replaced = nullptr);

// Appends the bytes at the end of the file (created when missing) in one write and flushes them
// to disk before returning. All or nothing: on any failure the file is cut back to its former
// length (a new file is removed) and false is returned. The folder must exist. Used for files
// that only grow, where replacing the whole file would cost in proportion to its length.
bool AppendToFile(const std::string& path, std::string_view bytes);

// Writes everything pending on the file system that holds the path to disk. True on success.
bool SyncFileSystem(const std::string& path);

bool FileExists(const std::string& path);       // a regular file (or a link to one)
bool DirectoryExists(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards. Synced: the folder
// that holds each new folder is synced, so the new folders survive a crash.
bool CreateDirectories(const std::string& path, Durability durability = Durability::Synced);

}  // namespace fumetra::fs

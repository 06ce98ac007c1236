#pragma once
// INI files kept parsed in memory between reads, so that a setting read at every use (timings,
// switches, limits) costs a stat of its file instead of a read and a parse, and is read from the
// file again only when the file changed.
//
// Several processes and every plug-in (each with its own copy of this cache) read and write the
// same files, so a cached file is checked at every read: its device, inode, size and change and
// modification times in nanoseconds must be as they were when it was read. Our writers replace a
// file through a new inode, which changes the inode and the change time; an editor that rewrites
// a file in place changes its modification time. Time stamps come from a coarse clock (a few
// milliseconds), so two writes within one tick can leave the same stamps, and a freed inode number
// can come back: a file whose stamps are not older than the moment its read began is therefore
// not trusted and is read again at every use, until a read finds it older (one tick later). A file
// written through IniFile in this process is forgotten at once.
#include <cstdint>
#include <memory>
#include <string>

#include "ini/ini_document.h"

namespace fumetra::ini {

struct IniSnapshot {
  std::shared_ptr<const IniDocument> document;  // never null; empty for a missing file
  bool exists = false;
  bool needsReencoding = false;  // not UTF-8: re-encoded on the next write
  bool hadBom = false;
};

// The file's content now: from memory while the file is unchanged, else read and parsed.
IniSnapshot ReadIniSnapshot(const std::string& path);

// The same, except that a check of the file made within the current tick of the file-stamping
// clock still counts, unless this process wrote an INI file since: no stat at all for most reads.
// Only for settings that nothing in the system writes (a hand edit is their only change) and that
// are read in loops; such an edit by another process is seen one tick (a few milliseconds) later.
IniSnapshot ReadIniSnapshotRecent(const std::string& path);
// Drops what is kept of the file (after a write of our own).
void ForgetIniSnapshot(const std::string& path);

// How many times a file was read and parsed in this process, for tests that check that an
// unchanged file is served from memory.
uint64_t IniFilesParsedForTests();

}  // namespace fumetra::ini

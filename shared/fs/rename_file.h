#pragma once
// Renaming or moving one file, on the same file system or to another one.
#include <string>

namespace fumetra::fs {

// Moves the file (not a folder) at source to target, replacing a file there. Across file systems
// the file is copied, flushed and then removed. Paths are native. True on success.
bool RenomeiaArquivo(const std::string& origem, const std::string& destino);

}  // namespace fumetra::fs

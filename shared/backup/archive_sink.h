#pragma once
// A libzip source that writes a new archive through the file layer: beside its final name, and on
// commit flushed, renamed over that name and its folder synced. An archive of that name is only
// ever replaced by a whole new one, and every step passes the file layer's fault hook.
#include <zip.h>

#include <string>

namespace fumetra::backup {

// A writable source for zip_open_from_source(..., ZIP_CREATE | ZIP_TRUNCATE, ...); null with the
// error set on failure. An existing file of that name is never read or removed by it.
zip_source_t* NewArchiveSink(const std::string& archivePath, zip_error_t* error);

}  // namespace fumetra::backup

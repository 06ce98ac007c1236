#pragma once
// The two folders a restore makes beside the result store, named after it so that the start-up
// recovery finds them: the tree being built (".restauracao-<store>-XXXXXX") and the old store once
// it has been moved aside (".substituido-<store>-XXXXXX").
#include <string>
#include <string_view>

namespace fumetra::backup {

enum class RestoreFolder { Building, MovedAside };

// The pattern of a new folder of that kind for the store (a native path), for CreateUniqueFolder.
std::string RestoreFolderPattern(RestoreFolder kind, const std::string& store);

// The store's name that a restore folder's path keeps (empty for any other name).
std::string RestoredFolderName(RestoreFolder kind, const std::string& path);

// True when a name in the store's parent folder is a folder of that kind for the store named
// storeName (compared without regard to case, as the store is found).
bool IsRestoreFolder(RestoreFolder kind, std::string_view name, std::string_view storeName);

}  // namespace fumetra::backup

#include "fs/mount_point.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "fs/folder_ops.h"

namespace fumetra::fs {

bool IsMountPoint(const std::string& path) {
  struct statx folder {};
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE, &folder) != 0 || !S_ISDIR(folder.stx_mode)) {
    return false;
  }
  // The kernel says so where it knows (bind mounts of a folder of the same file system too).
  if (folder.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) return (folder.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  struct statx parent {};
  if (::statx(AT_FDCWD, ParentFolderOf(path).c_str(), 0, STATX_TYPE, &parent) != 0) return false;
  return folder.stx_dev_major != parent.stx_dev_major || folder.stx_dev_minor != parent.stx_dev_minor;
}

}  // namespace fumetra::fs

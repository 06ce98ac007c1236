#pragma once
// Every change that the file layer makes to the file system passes one check first, so that tests
// can fail any step, or end the process just before it, and see what an interruption leaves.
#include <functional>
#include <string>

namespace fumetra::fs {

enum class WriteStep {
  CreateTemporary,  // a temporary file created beside the file it is to replace
  WriteData,        // one write of bytes to a file
  Flush,            // a file's contents flushed to disk
  Rename,           // a file or folder renamed (over an existing one, too)
  SyncFolder,       // a folder's names flushed to disk (after a rename, creation or removal in it)
  SyncFileSystem,   // everything pending on a file system flushed to disk
  CreateFile,       // a new file that is not a temporary one
  CreateFolder,
  RemoveFile,
  RemoveFolder,
  Link,             // a second name for an existing file
  SetOwnerAndMode,  // a folder's owner, group and permission bits set
};

// Tests make a chosen step fail: the hook is called before every step with the path the step works
// on, and returns false to fail it (the step is not done; errno is EIO).
using WriteFaultHook = std::function<bool(WriteStep step, const std::string& path)>;
void SetWriteFaultHookForTests(WriteFaultHook hook);

// Asked by the file layer before each step: false when the hook fails it.
bool StepAllowed(WriteStep step, const std::string& path);

}  // namespace fumetra::fs

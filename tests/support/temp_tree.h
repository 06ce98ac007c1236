#pragma once
// Throw-away folders for tests, and copies of the staged installation for tests that write.
#include <map>
#include <string>

namespace fumetra::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void CopyTree(const std::string& from, const std::string& to);
void WriteText(const std::string& path, const std::string& bytes);  // creates missing folders
std::string ReadText(const std::string& path);                      // "" when missing

// Every file and folder below a root by relative path ('/' separators), with the files' contents
// and "<folder>" for folders: what tests compare as "untouched". A missing root gives nothing.
std::map<std::string, std::string> SnapshotTree(const std::string& root);

// The staged installation of this build (read-only use).
std::string StageDir();
// A fresh copy of the staged installation inside dir; returns its root.
std::string CopyStage(const TempDir& dir);

}  // namespace fumetra::testing

/*
 * Turns stored paths into native ones by walking them component by component, and lists folders in
 * a repeatable order. Resolve cuts off the native prefix and ResolveIn matches the rest against
 * the disk, reading a folder's entries only when the exact spelling is absent. Nothing is cached,
 * so a result reflects the disk at the time of the call.
 */
#include "paths/path_resolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "text/case_fold.h"

namespace fumetra::paths {
namespace {

struct Entry {
  std::string name;
  bool isDirectory = false;
};

// A folder that cannot be opened gives the same empty list as an empty one.
std::vector<Entry> ReadEntries(const std::string& folder) {
  std::vector<Entry> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return entries;
  while (const dirent* ent = ::readdir(dir)) {
    const std::string name = ent->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as a folder and a dangling link as
    // a file.
    const bool isDir = ::stat((folder + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    entries.push_back({name, isDir});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const int c = fumetra::text::CompareIgnoreCase(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return entries;
}

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat looks at the entry itself, so a dangling link still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

std::string MatchComponent(const std::string& folder, const std::string& component) {
  if (component == "." || component == "..") return component;
  if (Exists(folder + "/" + component)) return component;
  std::string best;
  for (const Entry& e : ReadEntries(folder)) {
    if (fumetra::text::EqualsIgnoreCase(e.name, component) && (best.empty() || e.name < best)) best = e.name;
  }
  return best.empty() ? component : best;
}

}  // namespace

std::string ResolveIn(std::string_view nativeFolder, std::string_view storedTail) {
  std::string result(nativeFolder);
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  size_t pos = 0;
  // Turns false at the first component not on disk; the rest is then appended as spelled, without
  // further look-ups.
  bool existing = true;
  while (pos <= storedTail.size()) {
    size_t next = storedTail.find_first_of("\\/", pos);
    if (next == std::string_view::npos) next = storedTail.size();
    const std::string component(storedTail.substr(pos, next - pos));
    pos = next + 1;
    // Doubled, leading and trailing separators yield empty components, which add nothing.
    if (component.empty()) continue;
    // An empty prefix stands for the root: \data is looked up in "/" and becomes /data.
    const std::string matched = existing ? MatchComponent(result.empty() ? "/" : result, component) : component;
    if (existing && !Exists(result + "/" + matched)) existing = false;
    result += "/" + matched;
  }
  return result;
}

std::string Resolve(std::string_view storedPath) {
  const size_t backslash = storedPath.find('\\');
  // Without a backslash the path is taken as native already and its letter case is left alone.
  if (backslash == std::string_view::npos) return std::string(storedPath);
  return ResolveIn(storedPath.substr(0, backslash), storedPath.substr(backslash));
}

std::vector<std::string> ListFolders(const std::string& nativeFolder) {
  std::string folder = nativeFolder;
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  std::vector<std::string> result;
  for (const Entry& e : ReadEntries(folder)) {
    if (e.isDirectory) result.push_back(folder + "/" + e.name);
  }
  return result;
}

std::vector<std::string> ListFiles(const std::string& nativeFolder, bool recursive) {
  std::string folder = nativeFolder;
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  std::vector<std::string> result;
  std::vector<std::string> subfolders;
  for (const Entry& e : ReadEntries(folder)) {
    (e.isDirectory ? subfolders : result).push_back(folder + "/" + e.name);
  }
  if (recursive) {
    // This folder's own files come first, then the whole tree of one sub-folder after another, in
    // sorted order.
    for (const std::string& sub : subfolders) {
      auto inner = ListFiles(sub, true);
      result.insert(result.end(), inner.begin(), inner.end());
    }
  }
  return result;
}

std::string FileName(std::string_view path) {
  const size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Both "/x" and "x" give an empty parent.
std::string ParentFolder(std::string_view path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut));
}

}  // namespace fumetra::paths

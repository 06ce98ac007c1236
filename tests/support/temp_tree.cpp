#include "support/temp_tree.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fumetra::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fumetra-test-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void CopyTree(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(to);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void WriteText(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::map<std::string, std::string> SnapshotTree(const std::string& root) {
  std::map<std::string, std::string> tree;
  if (!std::filesystem::exists(root)) return tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string relative = std::filesystem::relative(entry.path(), root).string();
    tree[relative] = entry.is_directory() ? "<folder>" : ReadText(entry.path().string());
  }
  return tree;
}

std::string StageDir() {
#ifdef FUMETRA_STAGE_DIR
  return FUMETRA_STAGE_DIR;
#else
  const char* env = std::getenv("FUMETRA_STAGE_DIR");
  return env ? env : "";
#endif
}

namespace {

// Programs and shared libraries: ELF files.
bool IsElf(const std::filesystem::path& file) {
  char magic[4] = {};
  std::ifstream in(file, std::ios::binary);
  return in.read(magic, sizeof magic) && std::memcmp(magic, "\x7f" "ELF", sizeof magic) == 0;
}

}  // namespace

// The programs and libraries are hard links to the stage's own: in the sanitizer build they are
// nearly all of its size, a copy of them for every test process cost more than most tests, and
// nothing writes into them (an update replaces a program by renaming). Where the temporary folder
// is on another file system they are copied like the rest.
std::string CopyStage(const TempDir& dir) {
  namespace stdfs = std::filesystem;
  const stdfs::path from = StageDir();
  const stdfs::path root = dir / "stage";
  stdfs::create_directories(root);
  for (const stdfs::directory_entry& entry : stdfs::recursive_directory_iterator(from)) {
    const stdfs::path to = root / entry.path().lexically_relative(from);
    if (entry.is_directory()) {
      stdfs::create_directory(to, entry.path());
      continue;
    }
    std::error_code linked = std::make_error_code(std::errc::not_supported);
    if (IsElf(entry.path())) stdfs::create_hard_link(entry.path(), to, linked);
    if (linked) stdfs::copy_file(entry.path(), to);
  }
  return root.string();
}

}  // namespace fumetra::testing

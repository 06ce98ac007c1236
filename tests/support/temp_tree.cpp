#include "support/temp_tree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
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

std::string CopyStage(const TempDir& dir) {
  const std::string root = dir / "stage";
  CopyTree(StageDir(), root);
  return root;
}

}  // namespace fumetra::testing

// Replays inputs through a fuzz target's entry point, once each, without libFuzzer: the seeds and
// the inputs that once made the target fail. A failure is whatever the target or the sanitizers
// report (an abort); the replay itself only reads the files.
//
// Usage: <target>_replay [@list-file | file | folder]...
//   @list-file: one path per line; a folder gives every file below it, in name order. A folder
//   that does not exist gives nothing (a target without regression inputs yet).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

void Collect(const fs::path& path, std::vector<fs::path>& inputs) {
  std::error_code error;
  if (fs::is_directory(path, error)) {
    std::vector<fs::path> below;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
      if (entry.is_regular_file()) below.push_back(entry.path());
    }
    std::sort(below.begin(), below.end());
    inputs.insert(inputs.end(), below.begin(), below.end());
  } else if (fs::exists(path, error)) {
    inputs.push_back(path);
  }
}

bool CollectList(const std::string& listFile, std::vector<fs::path>& inputs) {
  std::ifstream list(listFile);
  if (!list) return false;
  for (std::string line; std::getline(list, line);) {
    if (!line.empty()) Collect(line, inputs);
  }
  return true;
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with('@')) {
      if (!CollectList(arg.substr(1), inputs)) {
        std::fprintf(stderr, "cannot read the list %s\n", arg.c_str() + 1);
        return 2;
      }
    } else {
      Collect(arg, inputs);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs to replay\n");
    return 2;
  }
  for (const fs::path& input : inputs) {
    const std::vector<uint8_t> bytes = ReadAll(input);
    // A copy of exactly the input's size, so that the sanitizers see any read past its end.
    auto* data = new uint8_t[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), data);
    LLVMFuzzerTestOneInput(data, bytes.size());
    delete[] data;
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}

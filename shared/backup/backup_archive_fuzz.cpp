// Fuzz target of the backup archives a restore extracts: any bytes as a ".bkp" file, extracted the
// way a restore extracts it, into an empty folder beside a store that does not exist, in a private
// temporary folder. Whatever the archive holds, the extraction succeeds or reports BackupError,
// and nothing is written outside the target folder. The input's text is also checked as an entry
// name: a name that is accepted is relative and never climbs out of the folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "backup/archive_entry_path.h"
#include "backup/backup_error.h"
#include "backup/extract_archive.h"
#include "backup/restored_tree.h"
#include "backup/store_listing.h"
#include "fuzz_support.h"

namespace {

using fumetra::fuzzing::Check;

namespace fs = std::filesystem;

const fs::path& Pasta() { return fumetra::fuzzing::PastaPrivada(); }

void EntryNameStaysInside(std::string_view name) {
  const auto checked = fumetra::backup::CheckArchiveEntryPath(name);
  if (!checked) return;
  const std::string& relative = checked->relative;
  Check(!relative.empty() && relative.front() != '/' && relative.find('\\') == std::string::npos);
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string_view component = std::string_view(relative).substr(start, end - start);
    Check(!component.empty() && component != "." && component != "..");
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EntryNameStaysInside(std::string_view(reinterpret_cast<const char*>(data), size));
  const fs::path arquivo = Pasta() / "07d03d2016 09t05t30.bkp";
  const fs::path alvo = Pasta() / "restauracao";
  std::ofstream(arquivo, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
  fs::create_directory(alvo);
  try {
    // A store that does not exist: the tree holds the archive's entries alone.
    const std::string loja = (Pasta() / "loja").string();
    const auto listagem = fumetra::backup::StoreListing::Read(loja);
    fumetra::backup::RestoredTree arvore(alvo.string(), loja, listagem);
    fumetra::backup::ExtractArchive(arquivo.string(), arvore);
  } catch (const fumetra::backup::BackupError&) {
  }
  // Only the archive and the target folder are in the private folder.
  size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(Pasta())) {
    Check(entry.path() == arquivo || entry.path() == alvo);
    ++entries;
  }
  Check(entries == 2);
  fs::remove_all(alvo);
  return 0;
}

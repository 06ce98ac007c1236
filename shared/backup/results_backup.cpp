#include "backup/results_backup.h"

#include <cstdlib>
#include <filesystem>

#include "backup/backup_error.h"
#include "backup/backup_name.h"
#include "backup/extract_archive.h"
#include "backup/move_tree_over.h"
#include "backup/zip_folder.h"
#include "fs/file_io.h"
#include "paths/path_resolver.h"

namespace fumetra::backup {
namespace {

constexpr std::string_view kSubpastaArquivos = "resultados";

// A fresh folder beside the result store (same file system, so its files move over the store by
// renaming), removed with everything in it when the restore ends.
class TemporaryFolderBeside {
 public:
  explicit TemporaryFolderBeside(const std::string& folder) {
    const std::string parent = paths::ParentFolder(folder);
    if (!parent.empty() && !fs::CreateDirectories(parent)) {
      throw BackupError("Não foi possível criar a pasta " + parent);
    }
    std::string pattern = (parent.empty() ? std::string(".") : parent) + "/.restauracao-" +
                          paths::FileName(folder) + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw BackupError("Não foi possível criar a pasta temporária " + pattern);
    path_ = pattern;
  }
  ~TemporaryFolderBeside() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolderBeside(const TemporaryFolderBeside&) = delete;
  TemporaryFolderBeside& operator=(const TemporaryFolderBeside&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

ResultsBackup::ResultsBackup(std::string dirResultados, std::string pastaBackup, runtime::Runtime& clock)
    : dirResultados_(std::move(dirResultados)), pastaBackup_(std::move(pastaBackup)), clock_(clock) {}

std::string ResultsBackup::PastaArquivos() const {
  return paths::ResolveIn(paths::Resolve(pastaBackup_), kSubpastaArquivos);
}

bool ResultsBackup::SalvaBackup() {
  const std::string pasta = PastaArquivos();
  if (!fs::CreateDirectories(pasta)) throw BackupError("Não foi possível criar a pasta " + pasta);
  const std::string archive = pasta + "/" + NomeArquivoBackup(clock_.Now());
  ZipFolder(paths::Resolve(dirResultados_), archive);
  return fs::FileExists(archive);
}

std::vector<std::string> ResultsBackup::ReadDatasBakup() const {
  std::vector<std::string> datas;
  for (const std::string& file : paths::ListFiles(PastaArquivos(), false)) {
    if (auto dataHora = DataHoraDoArquivo(paths::FileName(file))) datas.push_back(std::move(*dataHora));
  }
  OrdenaMaisRecentePrimeiro(datas);
  return datas;
}

bool ResultsBackup::RestauraBackup(std::string_view dataHora) {
  const auto nome = ArquivoDaDataHora(dataHora);
  if (!nome) throw BackupError("Data e hora de backup inválida: " + std::string(dataHora));
  const std::string archive = paths::ResolveIn(PastaArquivos(), *nome);
  const std::string store = paths::Resolve(dirResultados_);
  TemporaryFolderBeside extracted(store);
  ExtractArchive(archive, extracted.Path());
  MoveTreeOver(extracted.Path(), store);
  return true;
}

}  // namespace fumetra::backup

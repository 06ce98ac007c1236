/*
 * Finds out from /proc whether a program is running and, once it has ended or the time is up, puts
 * a new file in its place. TrocaPrograma polls ProgramaEmExecucao and then prepares, renames and
 * syncs, in that order.
 */
#include "troca_programa.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <thread>

#include "fs/folder_ops.h"

namespace fumetra::update {

bool ProgramaEmExecucao(const std::string& programa) {
  DIR* proc = ::opendir("/proc");
  // Without /proc the program counts as not running, so TrocaPrograma does not wait.
  if (!proc) return false;
  bool achou = false;
  while (const dirent* entrada = ::readdir(proc)) {
    // Process folders are named by their number; other entries are skipped.
    if (!std::isdigit(static_cast<unsigned char>(entrada->d_name[0]))) continue;
    char alvo[4096];
    const std::string link = std::string("/proc/") + entrada->d_name + "/exe";
    const ssize_t n = ::readlink(link.c_str(), alvo, sizeof alvo - 1);
    // A process that has just ended or whose link may not be read is passed over. readlink adds no
    // terminator, so the length n bounds the text.
    if (n <= 0) continue;
    if (std::string(alvo, static_cast<size_t>(n)) == programa) {
      achou = true;
      break;
    }
  }
  ::closedir(proc);
  return achou;
}

bool TrocaPrograma(const std::string& programa, const std::string& novo, std::chrono::milliseconds limite) {
  struct stat st {};
  if (::stat(novo.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto fim = std::chrono::steady_clock::now() + limite;
  while (ProgramaEmExecucao(programa) && std::chrono::steady_clock::now() < fim) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The permission is set before the rename, so the program never stands in its final place
  // without being executable.
  if (::chmod(novo.c_str(), 0755) != 0) return false;
  // One rename puts the whole new program in place; the folder sync makes it last.
  return fs::RenamePath(novo, programa) && fs::SyncFolder(fs::ParentFolderOf(programa));
}

}  // namespace fumetra::update

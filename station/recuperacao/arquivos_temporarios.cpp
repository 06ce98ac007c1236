/*
 * Removes temporary files left by interrupted writes, in one folder or a whole tree, and records
 * each removal or failure in the report. LePasta lists a folder completely and closes it before a
 * file is deleted or a subfolder entered, so deletions do not disturb the listing and the
 * recursion keeps no folders open.
 */
#include "arquivos_temporarios.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "fs/buffered_file.h"
#include "fs/folder_ops.h"

namespace fumetra::recuperacao {
namespace {

struct Entradas {
  std::vector<std::string> temporarios;
  std::vector<std::string> pastas;
};

Entradas LePasta(const std::string& pasta) {
  Entradas entradas;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(pasta.c_str()), ::closedir);
  // A folder that cannot be opened counts as empty, and nothing about it goes to the report.
  if (!dir) return entradas;
  while (const dirent* entrada = ::readdir(dir.get())) {
    const std::string nome = entrada->d_name;
    if (nome == "." || nome == "..") continue;
    unsigned char tipo = entrada->d_type;
    // Some file systems leave d_type unset, and lstat then decides. Neither source follows
    // symbolic links, so a link found here is neither deleted nor entered.
    if (tipo == DT_UNKNOWN) {
      struct stat st {};
      if (::lstat((pasta + "/" + nome).c_str(), &st) != 0) continue;
      tipo = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (tipo == DT_DIR) entradas.pastas.push_back(pasta + "/" + nome);
    if (tipo == DT_REG && fs::TemporaryFileTarget(nome)) entradas.temporarios.push_back(pasta + "/" + nome);
  }
  // readdir promises no order; sorting makes the order of the report repeatable.
  std::sort(entradas.temporarios.begin(), entradas.temporarios.end());
  std::sort(entradas.pastas.begin(), entradas.pastas.end());
  return entradas;
}

void Remove(const std::vector<std::string>& arquivos, fs::CleanupReport& relatorio) {
  for (const std::string& arquivo : arquivos) {
    if (fs::RemoveFile(arquivo)) {
      relatorio.Done("Arquivo temporário de uma gravação interrompida removido: " + arquivo);
    } else {
      relatorio.Failed("Arquivo temporário não pôde ser removido: " + arquivo + ": " + std::strerror(errno));
    }
  }
}

}  // namespace

void RemoveTemporariosDaPasta(const std::string& pasta, fs::CleanupReport& relatorio) {
  Remove(LePasta(pasta).temporarios, relatorio);
}

void RemoveTemporariosDaArvore(const std::string& raiz, const std::vector<std::string>& excluidas,
                               fs::CleanupReport& relatorio) {
  const Entradas entradas = LePasta(raiz);
  Remove(entradas.temporarios, relatorio);
  for (const std::string& pasta : entradas.pastas) {
    // Compared as plain text with raiz + "/" + name: for raiz "/a", the entry "/a/b" matches but
    // "/a/b/" does not. A match skips the whole subtree.
    if (std::find(excluidas.begin(), excluidas.end(), pasta) == excluidas.end()) {
      RemoveTemporariosDaArvore(pasta, excluidas, relatorio);
    }
  }
}

}  // namespace fumetra::recuperacao

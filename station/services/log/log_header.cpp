/*
 * Supplies the name/value pairs that describe the running system and executable, asking the kernel
 * through uname, /proc/self/exe and stat. A step that fails gives an empty string rather than an
 * error.
 */
#include "log/log_header.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "numbers/date_time.h"
#include "runtime/runtime.h"

namespace fumetra::services {
namespace {

std::string NomeSistema() {
  struct utsname u {};
  if (::uname(&u) != 0) return std::string();
  return std::string(u.sysname) + " " + u.release;
}

std::string CaminhoExecutavel() {
  char buffer[4096];
  // readlink adds no terminating zero, so the returned length builds the string.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::string DataModificacaoArquivo(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
  auto parts = fumetra::numbers::DecodeDateTime(fumetra::runtime::LocalDateTime(st.st_mtime));
  // Integer division drops the odd second: 37 / 2 * 2 gives 36.
  parts.second = parts.second / 2 * 2;
  return fumetra::numbers::FormatDateTimeText(fumetra::numbers::EncodeDateTime(parts));
}

std::vector<std::pair<std::string, std::string>> CabecalhoLog() {
  const std::string exe = CaminhoExecutavel();
  return {{"Windows", NomeSistema()}, {"CaminhoAplicacao", exe}, {"Modificacado", DataModificacaoArquivo(exe)}};
}

}  // namespace fumetra::services

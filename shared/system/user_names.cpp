/*
 * Asks the system for the user and host names and passes each through one cutting routine, so the
 * length limits count characters and not bytes.
 */
#include "system/user_names.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "text/encoding.h"

namespace fumetra::system {

std::string CortaNome(std::string_view nome, size_t maxCaracteres) {
  nome = nome.substr(0, nome.find('\0'));
  size_t pos = 0;
  // The count advances by characters while pos advances by bytes, so the cut never splits a valid
  // character.
  for (size_t count = 0; pos < nome.size() && count < maxCaracteres; ++count) text::NextCodePoint(nome, pos);
  return std::string(nome.substr(0, pos));
}

std::string GetNomeUsuario() {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name) {
    return CortaNome(found->pw_name, 255);
  }
  const char* user = std::getenv("USER");
  return user ? CortaNome(user, 255) : std::string();
}

std::string GetNomeComputador() {
  char host[HOST_NAME_MAX + 1] = {};
  // The last byte is withheld and stays zero, so a truncated host name is still terminated.
  if (::gethostname(host, sizeof host - 1) != 0) return {};
  return CortaNome(host, 15);
}

}  // namespace fumetra::system

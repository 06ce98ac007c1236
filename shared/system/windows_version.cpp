/*
 * Pairs a fixed version number with a name taken from the running kernel, keeping the older names
 * for numbers passed in directly.
 */
#include "system/windows_version.h"

#include <sys/utsname.h>

namespace fumetra::system {

int NumeroVersaoWindows() { return kNumeroVersaoAtual; }

std::string NomeDaVersao(int numero, std::string_view sistemaAtual) {
  switch (numero) {
    case 30: return "Windows CE";
    case 41: return "Windows 98";
    case 49: return "Windows ME";
    case 50: return "Windows 2000";
    case 51: return "Windows XP";
    case 60: return "Windows Vista";
    case 61: return "Windows Seven";
    case 62: return "Windows Eight";
    // The current number, 100, matches no case above, so this system is reported under the name
    // given by the caller.
    default: return std::string(sistemaAtual);
  }
}

std::string NomeSistema() {
  struct utsname u {};
  if (::uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

std::string NomeVersaoWindows() { return NomeDaVersao(NumeroVersaoWindows(), NomeSistema()); }

}  // namespace fumetra::system

// bin/update: started by the station, without parameters, in its bin folder, after an update
// brought bin/Fumetra_new. It replaces bin/Fumetra once the station has ended and starts it again.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "paths/installation.h"
#include "troca_programa.h"

int main() {
  const std::string bin = fumetra::paths::GetDirExe();
  const std::string programa = bin + "/Fumetra";
  if (!fumetra::update::TrocaPrograma(programa, bin + "/Fumetra_new", std::chrono::seconds(30))) {
    std::fprintf(stderr, "update: %s/Fumetra_new could not replace the station program\n", bin.c_str());
    return 1;
  }
  if (::chdir(bin.c_str()) != 0) return 1;
  ::execl(programa.c_str(), programa.c_str(), static_cast<char*>(nullptr));
  std::perror("update: starting the station");
  return 1;
}

// The station program.
#include <cstdio>

#include "paths/installation.h"
#include "startup_report.h"

int main() {
  const std::string installation = fumetra::paths::GetDirInstalacao();
  std::fputs(fumetra::station::DescribeInstallation(installation).c_str(), stdout);
  return 0;
}

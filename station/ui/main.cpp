// The station program.
#include <cstdio>

#include "config/conf_geral.h"
#include "paths/installation.h"
#include "startup_report.h"

int main() {
  fumetra::config::TConfGeral& conf = fumetra::config::TConfGeral::GI();
  conf.SetDirInstalacao(fumetra::paths::GetDirInstalacao());
  conf.ReadConf();
  std::fputs(fumetra::station::DescribeConfiguration(conf).c_str(), stdout);
  return 0;
}

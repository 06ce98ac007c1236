#pragma once
// What the station reads from its installation at start, as text (printed until the main window
// takes over).
#include <string>

#include "config/conf_geral.h"

namespace fumetra::station {

// The configuration as the store holds it after ReadConf, and every regulation folder found with
// its instruments and fuels.
std::string DescribeConfiguration(config::TConfGeral& conf);

}  // namespace fumetra::station

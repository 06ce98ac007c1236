#pragma once
// What the station reads from its installation at start, as text (printed until the main window
// takes over).
#include <string>

namespace fumetra::station {

std::string DescribeInstallation(const std::string& installationFolder);

}  // namespace fumetra::station

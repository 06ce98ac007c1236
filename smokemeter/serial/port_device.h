#pragma once
// Which device a port name opens. "COMn" is looked up in the station's port table
// (data/conf/portas.ini of the installation, shared with the station), else COMn is /dev/ttyS<n-1>;
// a name starting with '/' is a device path. The installation is found from the library file's own
// location (bin/library_opa/Turvalink_2.so lies two folders below it).
#include <string>

namespace turvalink {

// The installation folder of the file that holds this code ("" when it cannot be found).
std::string LibraryInstallationFolder();
// Tests: use this installation folder instead (nullptr goes back to the library's own).
void SetInstallationFolderOverride(const char* folder);

// The device path for a port name ("" when the name is neither a port nor a path).
std::string PortDevicePath(const char* portName);

}  // namespace turvalink

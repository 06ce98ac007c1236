// A plug-in that lacks most exports: the host must refuse it and unload it again.
#include "boundary/fumetra_plugin.h"

extern "C" void SetDirInstalacao(const char*) {}

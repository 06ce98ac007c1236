/* The boundary header compiles as C11: this file is part of the probe plug-in. */
#include "boundary/fumetra_plugin.h"

_Static_assert(sizeof(fumetra_TResultado) == 1 && sizeof(fumetra_Boolean) == 1, "one byte each");
_Static_assert(FUMETRA_tErrDesconhecido == 24 && FUMETRA_TResultado_COUNT == 25, "result codes");

#define COUNT_ONE(name) +1
_Static_assert(0 FUMETRA_PLUGIN_CONTROL_EXPORTS(COUNT_ONE) FUMETRA_PLUGIN_CALLBACKS(COUNT_ONE) == FUMETRA_PLUGIN_EXPORT_COUNT,
               "the export lists name every export once");

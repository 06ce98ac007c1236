// The plug-in's regulation class, named once for the export layer.
#include "cendoro/cendoro.h"
#include "exports/regulation_class.h"

FUMETRA_REGULATION_CLASS(fumetra::normframework::TCendoro)

// The plug-in's regulation class, named once for the export layer.
#include "galvio.h"
#include "exports/regulation_class.h"

FUMETRA_REGULATION_CLASS(fumetra::normframework::TGalvio)

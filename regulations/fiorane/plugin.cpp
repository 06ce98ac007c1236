// The plug-in's regulation class, named once for the export layer.
#include "fiorane.h"
#include "exports/regulation_class.h"

FUMETRA_REGULATION_CLASS(fumetra::normframework::TFiorane)

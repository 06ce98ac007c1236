#pragma once
// The fixed texts of the configuration window and of the restore-point window, in the three
// languages.
#include "messages/catalogue.h"

namespace fumetra::services::configuracao {

const TCatalogo& TextosConfiguracao();
const TCatalogo& TextosSelRestauracao();

}  // namespace fumetra::services::configuracao

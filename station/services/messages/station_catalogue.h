#pragma once
// The station's general catalogue (message keys and error numbers), held by the language form.
#include "messages/catalogue.h"

namespace fumetra::services {

const TCatalogo& CatalogoEstacao();

}  // namespace fumetra::services

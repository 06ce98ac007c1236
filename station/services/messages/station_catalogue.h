#pragma once
// The station's general catalogue (message keys and error numbers), held by the language form.
#include <span>

#include "messages/catalogue.h"

namespace fumetra::services {

const TCatalogo& CatalogoEstacao();
// The same texts as entries, in the catalogue's order (for checking the installation's data).
std::span<const TEntradaCatalogo> EntradasCatalogoEstacao();

}  // namespace fumetra::services

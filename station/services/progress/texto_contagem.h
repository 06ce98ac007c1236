#pragma once
// The text of the count-down window for a count and its mode.
#include <cstdint>
#include <string>

#include "domain/enumerations.h"

namespace fumetra::services {

// Milliseconds: "hh:mm:ss" of the whole seconds (rounded, halves to the even neighbour);
// seconds: the number; percent: the number followed by "%".
std::string TextoContagem(uint32_t valor, fumetra::domain::TModoCount modo);

}  // namespace fumetra::services

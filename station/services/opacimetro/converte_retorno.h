#pragma once
// The smokemeter libraries' result codes as the station's result codes.
#include <cstdint>

#include "domain/enumerations.h"

namespace fumetra::services::opacimetro {

// 0, -13 (already open or warm), -23 (refused) and -30 (still busy) are success; the time-outs
// and framing failures are tErrTimeOut; -14, -31 to -34 have their own codes; anything else is
// tErrDesconhecido.
fumetra::domain::TResultado MapeiaRetorno(int32_t codigo);

// False for the codes that MapeiaRetorno takes as unknown.
bool RetornoConhecido(int32_t codigo);

}  // namespace fumetra::services::opacimetro

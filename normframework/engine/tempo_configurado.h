#pragma once
// A time of the station's configuration (equipamento.ini, milliseconds) as the phases take it.
#include <cstdint>

namespace fumetra::normframework {

// A negative time (a mistyped value) is no time at all: the phase ends after its first pass
// instead of running for the unsigned value of the negative number.
inline uint32_t TempoConfigurado(int32_t ms) { return ms > 0 ? static_cast<uint32_t>(ms) : 0; }

}  // namespace fumetra::normframework

#pragma once
// The two values the readings facade derives from an instrument's raw ones.
#include <cstdint>

namespace fumetra::services::leitura {

// Engine speed x factor, rounded to the nearest whole number with halves to the even neighbour;
// a negative or not-a-number product gives 0, one beyond the 32-bit range its largest value.
uint32_t RpmComFator(double rpm, double fator);

// A plausible engine temperature: a value of 1000 or more (and any negative one) gives 0, a value
// above 120 gives 120, anything else is kept. Reals are rounded half to even first.
uint32_t TempPlausivel(double temperatura);

}  // namespace fumetra::services::leitura

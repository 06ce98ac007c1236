/*
 * Fetches each time through TConfGeral::GI() on every call and passes it through NaoNegativo.
 */
#include "k7/k7_tempos.h"

#include "config/conf_geral.h"

namespace fumetra::services::k7 {
namespace {

// The test comes before the cast, which would otherwise turn -1 into 4294967295 ms, a wait of some
// 49 days.
uint32_t NaoNegativo(int32_t ms) { return ms < 0 ? 0 : static_cast<uint32_t>(ms); }

}  // namespace

uint32_t TemposConfGeral::TimeEstanqueidade() const {
  return NaoNegativo(fumetra::config::TConfGeral::GI().TimeEstanqueidade());
}
uint32_t TemposConfGeral::TimeAutoZero() const { return NaoNegativo(fumetra::config::TConfGeral::GI().TimeAutoZero()); }
uint32_t TemposConfGeral::TimeCalibraO2() const {
  return NaoNegativo(fumetra::config::TConfGeral::GI().TimeCalibraO2());
}
uint32_t TemposConfGeral::TimePurga() const { return NaoNegativo(fumetra::config::TConfGeral::GI().TimePurga()); }

}  // namespace fumetra::services::k7

#pragma once
// The limits loader's inputs taken from the vehicle answers and the station's configuration.
#include "limits/limites_veiculo.h"

namespace fumetra::config {
class TConfGeral;
}

namespace fumetra::normframework {

class TSelVeic;

TVeiculoLimites VeiculoLimites(const TSelVeic& selVeic);
// The configured instrument, the current regulation folder, the altitude, and the current year
// of the runtime's wall clock.
TAmbienteLimites AmbienteLimites(config::TConfGeral& conf);

}  // namespace fumetra::normframework

#pragma once
// The gas-analyser driver's own vocabulary: output selections, calibration modes, the routine
// that runs, the pump's state and the bench's calibration values.
#include <cstdint>
#include <string_view>

#include "domain/enumerations.h"

namespace fumetra::services::k7 {

// Which outputs an output request switches on (every other output goes off).
enum class TSelBomba : uint8_t { tSbbValvDreno, tSbbBomba, tSbbBomba_ValvAr, tSbbValvAr };

enum class TModoCalibracao : uint8_t { tCalZero, tCalSinglePoint, tCalHCCOCO2_Final };

enum class TRotinaAtual : uint8_t {
  traNone,
  traCreate,
  traConectaEquip,
  traVerAquec,
  traLeitCont,
  traAutoZero,
  traNovoO2,
  traEstanqueidade,
  traPurga,
  traGetProcessStatus,
  traGetCalibracao,
  traSetCalibracao,
};

struct TStatusBomba {
  bool Medindo = false;     // the pump alone runs
  uint64_t InicioMs = 0;    // tick at which it was switched on
};

// The bench's calibration values: HC in ppm, CO and CO2 in percent, and the high-range HC.
struct TCalibracao {
  double HC = 0;
  double CO = 0;
  double CO2 = 0;
  double HiHC = 0;
};

// The name of a result value as the log writes it ("tErrTimeOut").
std::string_view NomeResultado(fumetra::domain::TResultado resultado);

}  // namespace fumetra::services::k7

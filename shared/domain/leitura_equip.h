#pragma once
// One instrument reading. A plug-in owns it and hands it to SolicitaGetData or SolicitaGetDataOpa;
// the host fills it in place (the gases through the TGases setters, the rest directly).
#include <cstdint>

#include "domain/gases.h"
#include "domain/records.h"

namespace fumetra::domain {

struct TLeituraEquip {
  TGases Gases;
  TOpacidade Opacidade;
  uint32_t Rpm = 0;   // engine speed, rpm
  uint32_t Temp = 0;  // engine temperature, degrees Celsius
};

}  // namespace fumetra::domain

#pragma once
// The decoded status of the gas-analyser bench (the bench protocol gives the bits).
#include <cstdint>

namespace fumetra::domain {

struct TStatusWord {
  bool WarmUp = false;
  bool BadO2 = false;
  bool Zero = false;
  bool LowFlow = false;
  bool NewO2 = false;
  bool CalZero = false;
  bool Cond = false;
  bool ADRailed = false;
  bool Internal = false;
  bool BlkHtr = false;
  bool O2Offset = false;
  bool NOxOffset = false;
  bool IRbean = false;
  bool EEPROM = false;
  bool HCRailed = false;
  bool CORailed = false;
  bool TexRailed = false;
  bool CO2Railed = false;
  bool O2Railed = false;
  bool NOxRailed = false;
  bool RPMRailed = false;
  bool OILRailed = false;
  bool TambRailed = false;
  bool PRailed = false;
  bool REFRailed = false;
  bool TblkRailed = false;
  uint16_t WarmUpTime = 0;  // warm-up time left, as the bench reports it
};

}  // namespace fumetra::domain

/*
 * Unpacks the bench's status words into named flags and judges them. StatusDasPalavras picks
 * single bits, counted from the least significant, and CondicaoDeParada works on the struct it
 * fills, while PorcentagemAquecimento takes plain numbers. Nothing is kept between calls.
 */
#include "k7/k7_status.h"

namespace fumetra::services::k7 {
namespace {

constexpr bool Bit(uint16_t word, int bit) { return ((word >> bit) & 1) != 0; }

}  // namespace

fumetra::domain::TStatusWord StatusDasPalavras(const std::array<uint16_t, kPalavrasStatus>& w) {
  fumetra::domain::TStatusWord s;
  s.WarmUp = Bit(w[0], 0);
  s.Zero = Bit(w[0], 1);
  s.NewO2 = Bit(w[0], 2);
  s.CalZero = Bit(w[0], 3);
  s.BadO2 = Bit(w[0], 4);
  s.LowFlow = Bit(w[0], 5);
  s.Cond = Bit(w[0], 8);
  s.ADRailed = Bit(w[0], 14);
  s.Internal = Bit(w[0], 15);
  s.BlkHtr = Bit(w[6], 1);
  s.O2Offset = Bit(w[6], 2);
  s.NOxOffset = Bit(w[6], 3);
  s.IRbean = Bit(w[6], 13);
  s.EEPROM = Bit(w[6], 15);
  s.HCRailed = Bit(w[7], 0);
  s.CORailed = Bit(w[7], 1);
  s.CO2Railed = Bit(w[7], 2);
  s.O2Railed = Bit(w[7], 3);
  s.NOxRailed = Bit(w[7], 4);
  s.RPMRailed = Bit(w[7], 5);
  s.OILRailed = Bit(w[7], 6);
  s.TambRailed = Bit(w[7], 7);
  s.PRailed = Bit(w[7], 8);
  s.REFRailed = Bit(w[7], 9);
  s.TexRailed = Bit(w[7], 10);
  s.TblkRailed = Bit(w[7], 11);
  s.WarmUpTime = w[10];
  return s;
}

bool CondicaoDeParada(const fumetra::domain::TStatusWord& s) {
  // The summary flag and a detail must both be set: w0 = 0x8000 with w6 = 0 does not stop a test,
  // with w6 = 0x0002 (BlkHtr) it does.
  const bool falhaInterna = s.Internal && (s.BlkHtr || s.O2Offset || s.NOxOffset || s.IRbean || s.EEPROM);
  const bool canalSaturado = s.ADRailed && (s.HCRailed || s.CORailed || s.TexRailed || s.CO2Railed ||
                                            s.TambRailed || s.PRailed || s.REFRailed || s.TblkRailed);
  return s.LowFlow || s.BadO2 || s.Cond || falhaInterna || canalSaturado;
}

uint32_t PorcentagemAquecimento(bool warmUp, uint16_t restante, uint16_t total) {
  if (!warmUp) return 100;
  if (restante == 0) return 99;
  if (total == 0 || restante >= total) return 0;
  // Multiplying before dividing keeps the fraction: 300 total with 75 left gives 22500 / 300 = 75.
  // One unit left gives 29900 / 300 = 99, so 100 is reached only when warmUp is false.
  return static_cast<uint32_t>(total - restante) * 100u / total;
}

}  // namespace fumetra::services::k7

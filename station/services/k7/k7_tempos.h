#pragma once
// The configured times of the gas-analyser procedures, in milliseconds.
#include <cstdint>

namespace fumetra::services::k7 {

class K7Tempos {
 public:
  virtual ~K7Tempos() = default;
  virtual uint32_t TimeEstanqueidade() const = 0;
  virtual uint32_t TimeAutoZero() const = 0;
  virtual uint32_t TimeCalibraO2() const = 0;
  virtual uint32_t TimePurga() const = 0;
};

inline constexpr uint32_t kTimeEstanqueidadePadrao = 10000;
inline constexpr uint32_t kTimeAutoZeroPadrao = 60000;
inline constexpr uint32_t kTimeCalibraO2Padrao = 60000;
inline constexpr uint32_t kTimePurgaPadrao = 15000;

// The default times.
class TemposPadrao : public K7Tempos {
 public:
  uint32_t TimeEstanqueidade() const override { return kTimeEstanqueidadePadrao; }
  uint32_t TimeAutoZero() const override { return kTimeAutoZeroPadrao; }
  uint32_t TimeCalibraO2() const override { return kTimeCalibraO2Padrao; }
  uint32_t TimePurga() const override { return kTimePurgaPadrao; }
};

// The station's configuration (TConfGeral), read at every access, so an edited time is seen at the
// next routine. A negative configured time counts as 0.
class TemposConfGeral : public K7Tempos {
 public:
  uint32_t TimeEstanqueidade() const override;
  uint32_t TimeAutoZero() const override;
  uint32_t TimeCalibraO2() const override;
  uint32_t TimePurga() const override;
};

}  // namespace fumetra::services::k7

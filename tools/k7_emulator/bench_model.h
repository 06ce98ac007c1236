#pragma once
// A gas-analyser bench as the station sees it over the line: gases, engine speed and temperature;
// a status of eleven words (warm-up, zero request, low flow, O2 sensor, faults, warm-up time
// left); outputs (pump, air valve, drain valve); zero, span and O2-sensor calibrations; and a
// process status that stays busy for a while after a busy answer. Switches make it misbehave on
// purpose: refusals, silence, echo, a wrong trailer, busy answers. Time is given by the caller in
// milliseconds, so the model runs on a real clock (the pseudo-terminal emulator) or a virtual one.
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "bench_wire.h"

namespace fumetra::tools::k7emu {

struct BenchSettings {
  // Readings as the bench sends them: HC and NOx in ppm, CO x 100, CO2 x 10, O2 x 100.
  uint16_t hc = 120;
  uint16_t co = 50;
  uint16_t co2 = 148;
  uint16_t o2 = 2093;
  uint16_t nox = 0;
  uint16_t rpm = 820;
  uint16_t temp = 85;

  uint32_t warmUpSeconds = 0;     // warming up for this long after power-on
  bool zeroRequest = false;       // asks for a zero until a zero calibration is done
  bool zeroFails = false;         // the zero calibration does not clear the request
  bool lowFlowWhenSealed = true;  // a sealed probe shows low flow
  uint32_t leakAfterMs = 0;       // a sealed probe leaks (flow comes back) after this long; 0 = never
  bool badO2Sensor = false;       // the O2 sensor is found bad at the single-point calibration
  uint32_t o2FallMs = 3000;       // O2 falls to 0 over this long once the bottle is connected
  uint16_t faultW0 = 0;           // extra bits of the status words 0, 6 and 7
  uint16_t faultW6 = 0;
  uint16_t faultW7 = 0;
  uint8_t version = 7;
  uint16_t serialNumber = 4321;

  std::set<uint8_t> busyCommands;  // answered busy; then the process status is busy for
  uint32_t busyPolls = 3;          // this many polls
  std::set<uint8_t> refusedCommands;
  std::set<uint8_t> silentCommands;
  bool silent = false;
  bool echo = false;
  bool wrongTrailer = false;
};

// Output bits of the outputs request.
inline constexpr uint16_t kDrainValve = 0x40;
inline constexpr uint16_t kPump = 0x20;
inline constexpr uint16_t kAirValve = 0x80;

class BenchModel {
 public:
  BenchModel(BenchSettings settings, uint64_t startMs);

  // The answer to one request frame at nowMs; nothing when the bench stays silent.
  std::optional<std::vector<uint8_t>> Answer(const WireMessage& request, const std::vector<uint8_t>& raw,
                                             uint64_t nowMs);

  // The operator's hands.
  void SealProbe(bool sealed, uint64_t nowMs);
  void ConnectBottle(bool connected, uint64_t nowMs);

  BenchSettings& Settings() { return settings_; }
  uint16_t Outputs() const { return outputs_; }
  uint16_t CalibrationHC() const { return calHC_; }
  std::vector<uint16_t> StatusWords(uint64_t nowMs) const;
  uint16_t O2(uint64_t nowMs) const;
  int ZeroCalibrations() const { return zeroCalibrations_; }

 private:
  WireMessage Handle(const WireMessage& request, uint64_t nowMs);
  std::vector<uint16_t> CalibrationWords() const;
  bool LowFlow(uint64_t nowMs) const;

  BenchSettings settings_;
  uint64_t startMs_;
  uint16_t outputs_ = 0;
  bool sealed_ = false;
  uint64_t sealedAtMs_ = 0;
  bool bottle_ = false;
  uint64_t bottleAtMs_ = 0;
  bool zeroDone_ = false;
  bool newO2_ = false;
  bool badO2_ = false;
  uint32_t busyLeft_ = 0;
  int zeroCalibrations_ = 0;
  uint16_t calHC_ = 2000, calCO_ = 800, calCO2_ = 140, calHiHC_ = 20000;
};

}  // namespace fumetra::tools::k7emu

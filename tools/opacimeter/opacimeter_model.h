#pragma once
// A simulated opacimeter as its serial protocol describes it: the settings memory of 32 words, the
// output byte, eight analog channels from a simple thermal model and an optical model linear in
// transmittance, engine-speed counts and status bits. Independent of the library it stands in
// for: it answers complete request payloads and keeps its own time.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace fumetra::tools {

struct OpacimeterConditions {
  double ambientC = 20.0;
  double heatRateCPerS = 40.0;   // chamber heating while the heaters are on
  double coolingPerS = 0.02;     // fraction of the excess over ambient lost per second
  double supplyVolts = 230.0;
  double pressureHpa = 0.0;      // around the middle of the pressure channel
  double engineTempC = 80.0;
  double smokeTempC = 20.0;      // thermocouple reads the ambient (0 mV) at this temperature
  double maxLight = 900.0;       // light channel with a clear path
  double smokeTransmittance = 1.0;  // 0..1
  double referenceFilterK = 1.72;   // k of the reference filter (1/m over 0.2 m)
  bool referenceFilterIn = false;
  int rpmCount = 0;
  uint8_t status = 0x03;         // bit 0 and bit 1: the device reports itself healthy
};

class OpacimeterModel {
 public:
  OpacimeterModel();

  // The answer data of one request payload (command code first), or nothing for a refusal.
  // Sets *echo to the command code the answer carries.
  std::optional<std::vector<uint8_t>> Answer(const std::vector<uint8_t>& payload, uint8_t* echo);
  // Lets time pass for the thermal model.
  void Advance(double seconds);

  OpacimeterConditions& Conditions() { return conditions_; }
  double ChamberC() const { return chamberC_; }
  void SetChamberC(double c) { chamberC_ = c; }
  uint8_t Outputs() const { return outputs_; }
  bool RCFilter() const { return rcFilter_; }
  std::array<uint8_t, 4> Word(int address) const { return e2_[static_cast<size_t>(address)]; }
  void SetWord(int address, std::array<uint8_t, 4> word) { e2_[static_cast<size_t>(address)] = word; }
  // Light count of the optical model (0 with the lamp off).
  int LightCount() const;
  std::array<uint16_t, 8> Channels() const;

 private:
  OpacimeterConditions conditions_;
  std::array<std::array<uint8_t, 4>, 32> e2_{};
  uint8_t outputs_ = 0;  // lamp bit active high, as on the wire inverted
  bool rcFilter_ = false;
  double chamberC_ = 20.0;
  uint32_t chamberCode_ = 0x012345;
};

}  // namespace fumetra::tools

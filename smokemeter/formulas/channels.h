#pragma once
// The device's eight analog channels (10-bit counts) and their physical quantities.
#include <array>
#include <cstdint>
#include <optional>

namespace turvalink {

// Channels of one analog block (command 0x82).
struct AnalogBlock {
  std::array<int16_t, 8> channel{};
};

namespace channel {
inline constexpr int kSupply = 0;
inline constexpr int kThermocouple = 1;
inline constexpr int kAmbient = 2;
inline constexpr int kPressure = 3;
inline constexpr int kChamber = 4;
inline constexpr int kLight = 5;
inline constexpr int kEngine = 6;
}  // namespace channel

inline constexpr int kNoPressureZero = -9999;

// Supply voltage (V) with the factor for the current heater state.
double SupplyVoltage(int count, double factor);
// Supply voltage (V) without a factor, as the voltage calibration measures it.
double RawSupplyVoltage(int count);
double ThermocoupleMillivolts(int count);
double AmbientTemperature(int count);
// Smoke temperature from the thermocouple and the ambient channel (two straight lines).
double SmokeTemperature(int thermocoupleCount, int ambientCount);
// Pressure in hPa from its zero, limited to +-50; nothing without a zero.
std::optional<double> Pressure(int count, int pressureZero);
// Pressure from the middle of the range, not limited.
double PressureWithoutZero(int count);
double ChamberTemperature(int count);
// The chamber temperature as the warm-up and the thermostat compute it (whole degrees).
int ChamberTemperatureWhole(int count);
double LightMillivolts(int count);
double EngineTemperature(int count);

}  // namespace turvalink

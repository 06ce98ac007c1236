#pragma once
// The device's output byte as the library mirrors it (lamp bit active high), and as the wire
// carries it (lamp bit inverted: the lamp is active low on the device).
#include <cstdint>

namespace turvalink {

namespace output {
inline constexpr uint8_t kLight = 0x01;
inline constexpr uint8_t kValve = 0x02;
inline constexpr uint8_t kFilter = 0x04;
inline constexpr uint8_t kFan = 0x08;
inline constexpr uint8_t kHeaters = 0x10;
inline constexpr uint8_t kRCHW = 0x20;

// The whole-byte values the procedures use.
inline constexpr uint8_t kAllOff = 0;
inline constexpr uint8_t kLightOnly = kLight;                            // 1
inline constexpr uint8_t kLightFan = kLight | kFan;                      // 9
inline constexpr uint8_t kLightValveFan = kLight | kValve | kFan;        // 11
inline constexpr uint8_t kLightHeaters = kLight | kHeaters;              // 17
inline constexpr uint8_t kLightFanHeaters = kLight | kFan | kHeaters;    // 25
}  // namespace output

constexpr uint8_t WireOutputByte(uint8_t outputs) { return static_cast<uint8_t>(outputs ^ output::kLight); }
constexpr uint8_t OutputsFromWire(uint8_t wire) { return static_cast<uint8_t>(wire ^ output::kLight); }

}  // namespace turvalink

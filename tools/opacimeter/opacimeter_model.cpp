/*
 * Simulates the instrument behind the command protocol. Answer decodes one request payload and
 * reads or changes the shared state: settings words, output byte, filter flag and chamber code.
 * The output byte steers the physics, since bit 0 lets LightCount see light and bit 4 heats the
 * chamber in Advance, which is the only way time passes. Nothing here locks, so callers on several
 * threads must serialise their calls.
 */
#include "opacimeter/opacimeter_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fumetra::tools {

namespace {
// Fills exactly words * 4 bytes from word first on, cutting longer text and padding shorter text
// with zeros. A text that fills its words, such as the 20 characters at word 22, has no closing
// zero.
void PutText(std::array<std::array<uint8_t, 4>, 32>& e2, int first, int words, const char* text) {
  const size_t length = std::strlen(text);
  for (int i = 0; i < words * 4; ++i) {
    e2[static_cast<size_t>(first + i / 4)][static_cast<size_t>(i % 4)] =
        static_cast<size_t>(i) < length ? static_cast<uint8_t>(text[i]) : 0;
  }
}

// Rounds to the nearest count of a 10-bit scale: 230 of 300 gives 785. The clamp turns full scale
// into 1023 instead of 1024 and negative values into 0.
uint16_t Count(double value, double fullScale) {
  return static_cast<uint16_t>(std::clamp(std::lround(value / fullScale * 1024.0), 0L, 1023L));
}
}  // namespace

OpacimeterModel::OpacimeterModel() {
  // A freshly calibrated instrument of the first family.
  PutText(e2_, 1, 3, "+00001.000");
  PutText(e2_, 4, 3, "+00001.000");
  PutText(e2_, 7, 2, "+1.72");
  PutText(e2_, 9, 2, "1.72");
  PutText(e2_, 11, 2, "1.4100");
  PutText(e2_, 13, 3, "0101260800");
  e2_[16] = {'1', 'S', '1', '0'};
  e2_[17] = {1, 10, 170, 170};  // 1/0.96 in base 256
  e2_[18] = {24, 255, 255, 255};
  PutText(e2_, 19, 2, "01/01/27");
  PutText(e2_, 22, 5, "EMULATED SMOKE UNIT ");
  e2_[27] = {0, 0, 3, 0xE8};
  e2_[28] = {90, 95, 0xFF, 0xFF};
  chamberC_ = conditions_.ambientC;
}

void OpacimeterModel::Advance(double seconds) {
  if (seconds <= 0) return;
  if (outputs_ & 0x10) chamberC_ += conditions_.heatRateCPerS * seconds;
  // Cooling acts on the already heated value: one second of heat from 20 °C gives 60, then 2% of
  // the excess goes, leaving 59.2. The cap stops a long step from overshooting ambient.
  chamberC_ -= (chamberC_ - conditions_.ambientC) * std::min(1.0, conditions_.coolingPerS * seconds);
}

int OpacimeterModel::LightCount() const {
  if (!(outputs_ & 0x01)) return 0;
  double t = std::clamp(conditions_.smokeTransmittance, 0.0, 1.0);
  // With the default filter exp(-0.344) is about 0.709, so a clear path of 900 reads 638.
  if (conditions_.referenceFilterIn) t *= std::exp(-0.2 * conditions_.referenceFilterK);
  return static_cast<int>(std::lround(conditions_.maxLight * t));
}

std::array<uint16_t, 8> OpacimeterModel::Channels() const {
  const double thermocoupleMv = std::max(0.0, (conditions_.smokeTempC - conditions_.ambientC) / 24.54);
  return {Count(conditions_.supplyVolts, 300.0),
          Count(thermocoupleMv, 23.75),
          Count(conditions_.ambientC, 100.0),
          static_cast<uint16_t>(std::clamp(512L + std::lround(conditions_.pressureHpa / 200.0 * 1024.0), 0L, 1023L)),
          Count(chamberC_, 100.0),
          static_cast<uint16_t>(std::clamp(LightCount(), 0, 1023)),
          Count(conditions_.engineTempC, 204.8),
          0};
}

// An empty vector means accepted with no data, nullopt means refused. Each known command demands
// its exact payload length, tested first so that payload[1] is read only when present.
std::optional<std::vector<uint8_t>> OpacimeterModel::Answer(const std::vector<uint8_t>& payload, uint8_t* echo) {
  if (payload.empty()) return std::nullopt;
  const uint8_t code = payload[0];
  *echo = code;
  auto needs = [&](size_t n) { return payload.size() == n; };
  const auto be16 = [](int v) { return std::vector<uint8_t>{static_cast<uint8_t>((v >> 8) & 0xFF), static_cast<uint8_t>(v & 0xFF)}; };
  switch (code) {
    case 0x80:
      if (!needs(1)) return std::nullopt;
      return std::vector<uint8_t>{conditions_.status};
    case 0x81:
      if (!needs(2)) return std::nullopt;
      // Bit 0 arrives inverted: 0x10 on the wire is stored as 0x11, lamp and heaters both on.
      outputs_ = static_cast<uint8_t>(payload[1] ^ 0x01);
      return std::vector<uint8_t>{};
    case 0x82: {
      if (!needs(1)) return std::nullopt;
      std::vector<uint8_t> data;
      for (uint16_t c : Channels()) {
        data.push_back(static_cast<uint8_t>(c >> 8));
        data.push_back(static_cast<uint8_t>(c & 0xFF));
      }
      return data;
    }
    case 0x83:
      if (!needs(1)) return std::nullopt;
      return be16(conditions_.rpmCount);
    case 0x92:
      // Same data as 0x83, and the answer also carries 0x83 as its echo.
      if (!needs(1)) return std::nullopt;
      *echo = 0x83;
      return be16(conditions_.rpmCount);
    case 0x85:
      if (!needs(6) || payload[1] >= 32) return std::nullopt;
      std::copy(payload.begin() + 2, payload.end(), e2_[payload[1]].begin());
      return std::vector<uint8_t>{};
    case 0x86:
      if (!needs(2) || payload[1] >= 32) return std::nullopt;
      return std::vector<uint8_t>(e2_[payload[1]].begin(), e2_[payload[1]].end());
    case 0x87:
      if (!needs(1)) return std::nullopt;
      return be16(LightCount());
    case 0x88:
      if (!needs(1)) return std::nullopt;
      return std::vector<uint8_t>{static_cast<uint8_t>(chamberCode_ >> 16), static_cast<uint8_t>(chamberCode_ >> 8),
                                  static_cast<uint8_t>(chamberCode_)};
    case 0x89:
      if (!needs(4)) return std::nullopt;
      chamberCode_ = (uint32_t{payload[1]} << 16) | (uint32_t{payload[2]} << 8) | payload[3];
      return std::vector<uint8_t>{};
    case 0x95:
    case 0x96:
      if (!needs(1)) return std::nullopt;
      rcFilter_ = code == 0x95;
      return std::vector<uint8_t>{};
    case 0x97:
      if (!needs(1)) return std::nullopt;
      return std::vector<uint8_t>{0x01, 0x00, 0x64};
    default:
      return std::nullopt;
  }
}

}  // namespace fumetra::tools

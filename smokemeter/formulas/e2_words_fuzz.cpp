// Fuzz target of the codecs of the opacimeter's settings memory (E2): the input's first 128 bytes
// are the 32 words as the device holds them (zeros where the input is shorter), decoded the way
// the library's open reads them; the next 8 bytes a real number written into the number words;
// the rest the texts a host hands in (next control date, free information). Checked:
// - a base-256 word, a saturation and a thermostat range read back as they were written;
// - a number text reads back as the number it was written from (to its decimals);
// - a next control date the library accepts reads back as the digits it came from.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/decimal_text.h"
#include "formulas/e2_words.h"
#include "formulas/open_settings.h"
#include "fuzz_support.h"

namespace {

using fumetra::fuzzing::Check;

using namespace turvalink;

using Image = std::array<E2Word, kE2WordCount>;

std::span<const E2Word> Words(const Image& image, int first, int count) {
  return std::span<const E2Word>(image).subspan(static_cast<size_t>(first), static_cast<size_t>(count));
}

void DecodeAsTheOpenDoes(const Image& image) {
  const double on = VoltFactorOnOrDefault(ParseNumberWords(Words(image, e2::kVoltFactorOn, 3)));
  Check(std::isfinite(VoltFactorOffOrDefault(on, ParseNumberWords(Words(image, e2::kVoltRatio, 3)))));
  ParseNumberWords(Words(image, e2::kKRefSigned, 2));
  Check(std::isfinite(KRefOrDefault(ParseNumberWords(Words(image, e2::kKRef, 2)))));
  Check(std::isfinite(LightRatioOrDefault(ParseNumberWords(Words(image, e2::kLightRatio, 2)))));
  Check(WordsToText(Words(image, e2::kCalibrationStamp, 3), 10).size() <= 10);
  const std::string next = WordsToText(Words(image, e2::kNextControl, 2), 8);
  Check(NextControlDigits(next).size() <= 6);
  const ModelWord model = DecodeModelWord(image[e2::kModel]);
  EffectiveModel(model.model, true);
  MarkFromFreeInfo(WordsToText(Words(image, e2::kFreeInfo, 5), 20));

  const TempRange range = DecodeTempRange(image[e2::kTempRange]);
  Check(range.low <= range.high && range.low >= 80 && range.high <= 99);
  const auto rewritten = EncodeTempRange(static_cast<int>(range.low), static_cast<int>(range.high));
  if (rewritten) {
    const TempRange again = DecodeTempRange(*rewritten);
    Check(again.low == range.low && again.high == range.high);
  }

  for (int address : {e2::kInverseKRC, e2::kInverseOneMinusKRC}) {
    Check(EncodeBase256(DecodeBase256(image[address])) == image[address]);
  }
  const double saturation = DecodeSaturation(image[e2::kSaturation]);
  Check(IsValidSaturation(saturation) && DecodeSaturation(EncodeSaturation(saturation)) == saturation);
}

// The number words hold what FormatFixed wrote, to its decimals.
void NumberTextsReadBack(double value) {
  if (!std::isfinite(value)) return;
  const struct {
    std::string (*format)(double);
    int words;
    int decimals;
  } texts[] = {{VoltFactorText, 3, 3}, {KRefSignedText, 2, 2}, {KRefText, 2, 2}, {LightRatioText, 2, 4}};
  for (const auto& t : texts) {
    const std::string text = t.format(value);
    const double back = ParseDecimal(text);
    Check(std::isfinite(back));
    // Only a text that fits its words is read back whole, and only where a double holds it exactly.
    if (text.size() > static_cast<size_t>(t.words) * 4 || std::fabs(value) >= 1e12) continue;
    Check(ParseNumberWords(TextToWords(text, static_cast<size_t>(t.words))) == back);
    Check(std::fabs(back - value) <= 0.5 * std::pow(10.0, -t.decimals) * (1 + 1e-9) + std::fabs(value) * 1e-15);
  }
}

void HostTexts(std::string_view text) {
  if (const auto stored = NextControlText(text)) {
    Check(stored->size() == 8 && NextControlDigits(*stored) == text.substr(0, 6));
  }
  const std::vector<E2Word> words = TextToWords(text, 5);
  Check(words.size() == 5);
  Check(WordsToText(words, 20).size() <= 20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Image image{};
  const size_t imageBytes = std::min(size, sizeof image);
  std::memcpy(image.data(), data, imageBytes);
  DecodeAsTheOpenDoes(image);
  if (size < imageBytes + sizeof(double)) return 0;
  double value;
  std::memcpy(&value, data + imageBytes, sizeof value);
  NumberTextsReadBack(value);
  HostTexts(std::string_view(reinterpret_cast<const char*>(data) + imageBytes + sizeof value,
                             size - imageBytes - sizeof value));
  return 0;
}

/*
 * Moves settings to and from the device's E2 words through ReadE2 and WriteE2. Nothing is rolled
 * back: words written before a failure stay written. LoadKRC sets gdKRC, whereas StoreKRC writes
 * the device words and leaves gdKRC alone.
 */
#include "device/e2_settings.h"

#include "device/call_numbers.h"
#include "device/device_commands.h"
#include "device/traced_call.h"
#include "library_state.h"
#include "smoke_meter_result.h"

namespace turvalink {

int ReadE2Words(int first, int count, std::vector<E2Word>* words) {
  // Sized and zeroed first, so words not reached after a failure read as zeros.
  words->assign(static_cast<size_t>(count), E2Word{0, 0, 0, 0});
  for (int i = 0; i < count; ++i) {
    const int result = ReadE2(first + i, &(*words)[static_cast<size_t>(i)]);
    if (result != kSmOk) return result;
  }
  return kSmOk;
}

int WriteE2Words(int first, const std::vector<E2Word>& words, const std::function<void(size_t)>& written) {
  for (size_t i = 0; i < words.size(); ++i) {
    const int result = WriteE2(first + static_cast<int>(i), words[i]);
    if (result != kSmOk) return result;
    if (written) written(i);
  }
  return kSmOk;
}

int LoadKRC() {
  TracedCall trace(kLevelStored, call::kLoadKRC);
  E2Word word{};
  int result = ReadE2(e2::kInverseKRC, &word);
  const double v = DecodeBase256(word);
  // The same range StoreKRC writes: v = 1.25 gives 0.8, and v = 2 gives the lowest value, 0.5.
  if (result == kSmOk && v > 1.0 && v <= 2.0) {
    State().gdKRC = 1.0 / v;
  } else {
    State().gdKRC = 0.96;
  }
  return trace.Exit(result, "(%2.4lf)", {State().gdKRC});
}

int StoreKRC(double krc) {
  TracedCall trace(kLevelStored, call::kStoreKRC);
  // Written as a negation so that NaN also becomes 0.96; staying below 1 keeps the divisor 1 - krc
  // above zero.
  if (!(krc >= 0.5 && krc < 1.0)) krc = 0.96;
  int result = WriteE2(e2::kInverseKRC, EncodeBase256(1.0 / krc));
  if (result == kSmOk) result = WriteE2(e2::kInverseOneMinusKRC, EncodeBase256(1.0 / (1.0 - krc)));
  return trace.Exit(result, "(%2.4lf)", {krc});
}

}  // namespace turvalink

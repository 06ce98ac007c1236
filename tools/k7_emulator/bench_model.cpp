/*
 * Plays the bench as a state machine that moves only when called: each request goes through
 * Answer, which applies silence and echo first, then Handle, which changes the state and picks the
 * reply. Warm-up, falling O2 and leaks are not stepped by a timer but computed from the caller's
 * nowMs and a stored start time, so nowMs must not run backwards. There is no locking here; the
 * caller serialises access.
 */
#include "bench_model.h"

namespace fumetra::tools::k7emu {

namespace {

constexpr uint8_t kAck = 6;
constexpr uint8_t kBusy = 5;
constexpr uint8_t kRefused = 21;

WireMessage Reply(uint8_t command, uint8_t flag, std::vector<uint16_t> words = {}) {
  WireMessage m;
  m.command = command;
  m.flag = flag;
  m.words = std::move(words);
  return m;
}

}  // namespace

BenchModel::BenchModel(BenchSettings settings, uint64_t startMs) : settings_(std::move(settings)), startMs_(startMs) {}

void BenchModel::SealProbe(bool sealed, uint64_t nowMs) {
  // Only the change from open to sealed sets the time, so sealing twice does not restart the leak
  // delay.
  if (sealed && !sealed_) sealedAtMs_ = nowMs;
  sealed_ = sealed;
}

void BenchModel::ConnectBottle(bool connected, uint64_t nowMs) {
  if (connected && !bottle_) bottleAtMs_ = nowMs;
  bottle_ = connected;
}

uint16_t BenchModel::O2(uint64_t nowMs) const {
  if (!bottle_) return settings_.o2;
  const uint64_t elapsed = nowMs - bottleAtMs_;
  // A fall time of 0 means an immediate 0 and also keeps the division below from dividing by zero.
  // With 2093 and 3000 ms, 1500 ms after connecting gives 2093 - 1046 = 1047.
  if (settings_.o2FallMs == 0 || elapsed >= settings_.o2FallMs) return 0;
  return static_cast<uint16_t>(settings_.o2 - settings_.o2 * elapsed / settings_.o2FallMs);
}

bool BenchModel::LowFlow(uint64_t nowMs) const {
  if (!sealed_ || !settings_.lowFlowWhenSealed) return false;
  return settings_.leakAfterMs == 0 || nowMs - sealedAtMs_ < settings_.leakAfterMs;
}

std::vector<uint16_t> BenchModel::StatusWords(uint64_t nowMs) const {
  std::vector<uint16_t> w(11, 0);
  const uint64_t warmUpMs = uint64_t{settings_.warmUpSeconds} * 1000;
  const uint64_t elapsed = nowMs - startMs_;
  if (elapsed < warmUpMs) {
    w[0] |= 1u << 0;
    // Rounded up, so the time left stays at least 1 while the warm-up bit is set: with 500 ms to
    // go, (500 + 999) / 1000 = 1.
    w[10] = static_cast<uint16_t>((warmUpMs - elapsed + 999) / 1000);
  }
  if (settings_.zeroRequest && (!zeroDone_ || settings_.zeroFails)) w[0] |= 1u << 1;
  if (newO2_) w[0] |= 1u << 2;
  if (badO2_) w[0] |= 1u << 4;
  if (LowFlow(nowMs)) w[0] |= 1u << 5;
  w[0] |= settings_.faultW0;
  w[6] |= settings_.faultW6;
  w[7] |= settings_.faultW7;
  return w;
}

std::vector<uint16_t> BenchModel::CalibrationWords() const { return {calHC_, calCO_, calCO2_, calHiHC_}; }

std::optional<std::vector<uint8_t>> BenchModel::Answer(const WireMessage& request, const std::vector<uint8_t>& raw,
                                                       uint64_t nowMs) {
  // Silence and echo return before Handle, so such a request leaves the model's state as it was.
  if (settings_.silent || settings_.silentCommands.count(request.command)) return std::nullopt;
  if (settings_.echo) return raw;
  const WireMessage reply = Handle(request, nowMs);
  return Serialize(reply, settings_.wrongTrailer ? 0x0101 : 0);
}

WireMessage BenchModel::Handle(const WireMessage& q, uint64_t nowMs) {
  if (!q.trailerOk || settings_.refusedCommands.count(q.command)) return Reply(q.command, kRefused);
  // A busy answer does not carry the command out; it only loads the counter that command 11
  // reports and counts down.
  if (settings_.busyCommands.count(q.command)) {
    busyLeft_ = settings_.busyPolls;
    return Reply(q.command, kBusy);
  }
  const auto word = [&q](size_t i) -> uint16_t { return i < q.words.size() ? q.words[i] : 0; };
  switch (q.command) {
    case 2:  // calibrations: 0,7 zero; 1,8 single point; 1,7 final span
      if (word(0) == 0 && word(1) == 7) {
        zeroDone_ = true;
        ++zeroCalibrations_;
      } else if (word(0) == 1 && word(1) == 8) {
        // The sensor is judged only while a new one is pending from command 5; a later single
        // point keeps the earlier verdict.
        if (newO2_) badO2_ = settings_.badO2Sensor;
        newO2_ = false;
      }
      return Reply(q.command, kAck);
    case 3:
      return Reply(q.command, kAck,
                   {0, settings_.hc, settings_.co, settings_.co2, O2(nowMs), settings_.nox, settings_.rpm, settings_.temp});
    case 4: return Reply(q.command, kAck, StatusWords(nowMs));
    case 5:
      // The size check matters because word() gives 0 for a missing word, which would overwrite
      // the stored values on a short request.
      if (q.flag == 0 && word(0) == 1 && word(1) == 1 && q.words.size() >= 5) {
        calHC_ = word(2);
        calCO_ = word(3);
        calCO2_ = word(4);
      } else if (q.flag == 0 && word(0) == 1 && word(1) == 50) {
        newO2_ = true;
        badO2_ = false;
      }
      return Reply(q.command, kAck, CalibrationWords());
    case 8:
      outputs_ = word(2);
      return Reply(q.command, kAck);
    case 11: {
      // Read before the decrement, so with busyPolls at 3 the polls answer 1, 1, 1 and then 0.
      const uint16_t busy = busyLeft_ > 0 ? 1 : 0;
      if (busyLeft_ > 0) --busyLeft_;
      return Reply(q.command, kAck, {busy});
    }
    case 12: return Reply(q.command, kAck, {settings_.version});
    case 13: return Reply(q.command, kAck, {settings_.serialNumber, 0});
    default: return Reply(q.command, kRefused);
  }
}

}  // namespace fumetra::tools::k7emu

#pragma once
// The test bench of the library's in-process tests: a simulated opacimeter answering requests
// under the frame layer on the fake clock, the library opened on it, timers dispatched by hand
// and the posted results recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "clock/fake_clock.h"
#include "exports/turvalink_api.h"
#include "fake_frame_channel.h"
#include "opacimeter/opacimeter_emulator.h"
#include "opacimeter/opacimeter_model.h"

namespace turvalink::testing {

class LibraryBench : public ::testing::Test {
 public:
  // Results posted to the host's window, in order, and the trace text of the last one.
  static std::vector<int> posts_;
  static std::string lastPostText_;

 protected:
  LibraryBench();
  ~LibraryBench() override;

  // InitSmokeMeter on the bench's device; its result.
  int Open();
  // Lets ms pass on the fake clock and runs the timers that became due (and delivers posts).
  void Run(uint64_t ms);
  uint64_t Now() { return clock_->NowMs(); }

  fumetra::tools::OpacimeterModel& Device() { return model_; }
  fumetra::tools::OpacimeterConditions& Conditions() { return model_.Conditions(); }
  // Commands the device refuses from now on.
  void Refuse(std::set<uint8_t> commands) { refused_ = std::move(commands); }
  // Commands the device leaves unanswered from now on (every command while `all`).
  void Silence(std::set<uint8_t> commands, bool all = false) {
    silenced_ = std::move(commands);
    silentAll_ = all;
  }
  // The command codes received since the last call.
  std::vector<uint8_t> TakeCommands();

  ScopedFakeClock clock_;
  FakeFrameChannel channel_;
  fumetra::tools::OpacimeterModel model_;
  fumetra::tools::OpacimeterEmulator port_;  // only a port to open; the frames go to model_
  std::set<uint8_t> refused_;
  std::set<uint8_t> silenced_;
  bool silentAll_ = false;
  std::vector<uint8_t> commands_;
  uint64_t lastAdvance_ = 0;
};

}  // namespace turvalink::testing

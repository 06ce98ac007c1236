#pragma once
// A scripted serial line for the gas-analyser driver on virtual time: the ports a scan finds,
// the one port the bench answers on, and what answers each request (by default the emulator's
// bench model). Every write is recorded with its virtual tick.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_model.h"
#include "k7/k7_porta.h"

namespace fumetra::testing {

using Bytes = std::vector<uint8_t>;

struct SentFrame {
  uint64_t tick = 0;
  std::string port;
  Bytes bytes;
};

class FakeBenchLine {
 public:
  // The answer to a request, as the chunks successive reads return; nothing: silence.
  using Responder = std::function<std::optional<std::vector<Bytes>>(const Bytes& request)>;

  explicit FakeBenchLine(fumetra::tools::k7emu::BenchSettings settings = {});

  fumetra::services::k7::K7FabricaPorta Factory();

  std::vector<std::string> ports{"COM1", "COM2", "COM3"};
  std::string benchPort = "COM3";
  Responder responder;            // when set, answers instead of the bench model
  int failingWrites = 0;          // the next writes write nothing
  bool readFails = false;         // reads throw as a failing line does
  uint32_t emptyReadMs = 33;      // a read with nothing waiting takes this long
  int portObjectsCreated = 0;

  fumetra::tools::k7emu::BenchModel& Bench() { return bench_; }
  const std::vector<SentFrame>& Sent() const { return sent_; }
  // Commands (byte 0) of the frames sent, in order.
  std::vector<uint8_t> Commands() const;
  void ClearSent() { sent_.clear(); }

  // Used by the port objects.
  std::optional<std::vector<Bytes>> Answer(const std::string& port, const Bytes& request);
  void RecordSent(const std::string& port, const Bytes& request);

 private:
  fumetra::tools::k7emu::BenchModel bench_;
  std::vector<SentFrame> sent_;
};

// A well-formed frame of the bench's format, written out by hand for tables.
Bytes FrameOf(uint8_t command, uint8_t flag, const std::vector<uint16_t>& words, int trailerOffset = 0);

}  // namespace fumetra::testing

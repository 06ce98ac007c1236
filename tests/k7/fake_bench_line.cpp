/*
 * Stands in for the serial line between the K7 service and a gas bench, without hardware. Factory
 * hands out FakePort objects that share one FakeBenchLine; a write is logged there and its answer,
 * from the test's responder or the emulated bench, is queued in the port for later reads. Times
 * come from the current runtime, so a runtime must be in place before the line is built.
 */
#include "fake_bench_line.h"

#include <algorithm>
#include <deque>

#include "runtime/runtime.h"
#include "serial/comunicacao.h"

namespace fumetra::testing {
namespace {

using fumetra::runtime::Current;

// Keeps its connection and unread frames to itself, while the list of ports, the failure switches
// and the log belong to the shared line.
class FakePort : public fumetra::services::k7::K7Porta {
 public:
  explicit FakePort(FakeBenchLine& line) : line_(line) {}
  bool Conecta(std::string_view nomePorta, int) override {
    if (std::find(line_.ports.begin(), line_.ports.end(), nomePorta) == line_.ports.end()) return false;
    name_ = std::string(nomePorta);
    device_ = "/dev/fake/" + name_;
    // Frames left from an earlier connection must not be read as answers on the new one.
    pending_.clear();
    return true;
  }
  void Desconecta() override {
    name_.clear();
    device_.clear();
    pending_.clear();
  }
  int EnviaBuffer(const std::vector<uint8_t>& bytes) override {
    if (name_.empty()) return 0;
    // A failing write uses up one of the planned failures and is neither logged nor answered.
    if (line_.failingWrites > 0) {
      --line_.failingWrites;
      return 0;
    }
    // Logged before asking for an answer, so requests to a port with no bench behind it appear in
    // the log too.
    line_.RecordSent(name_, bytes);
    if (auto answer = line_.Answer(name_, bytes)) pending_.insert(pending_.end(), answer->begin(), answer->end());
    return static_cast<int>(bytes.size());
  }
  uint32_t LerSerialFrame(std::vector<uint8_t>& buffer) override {
    if (line_.readFails) throw fumetra::services::EComunicacao("104");
    buffer.clear();
    if (pending_.empty()) {
      // An empty read still takes time on the runtime, so a caller that polls until a deadline
      // gets nearer to it.
      Current().Sleep(line_.emptyReadMs);
      return 0;
    }
    buffer = std::move(pending_.front());
    pending_.pop_front();
    Current().Sleep(1);
    return static_cast<uint32_t>(buffer.size());
  }
  void BuscaPortasDisponiveis() override { listed_ = line_.ports; }
  const std::vector<std::string>& PortasDisp() const override { return listed_; }
  const std::string& PortaConectada() const override { return device_; }

 private:
  FakeBenchLine& line_;
  std::string name_, device_;
  std::vector<std::string> listed_;
  std::deque<Bytes> pending_;
};

}  // namespace

FakeBenchLine::FakeBenchLine(fumetra::tools::k7emu::BenchSettings settings)
    : bench_(std::move(settings), Current().TickMs()) {}

fumetra::services::k7::K7FabricaPorta FakeBenchLine::Factory() {
  // The ports keep a reference to this line, so it must outlive both the factory and the ports
  // made by it.
  return [this]() -> std::unique_ptr<fumetra::services::k7::K7Porta> {
    ++portObjectsCreated;
    return std::make_unique<FakePort>(*this);
  };
}

std::vector<uint8_t> FakeBenchLine::Commands() const {
  std::vector<uint8_t> commands;
  for (const SentFrame& f : sent_) commands.push_back(f.bytes.empty() ? 0 : f.bytes[0]);
  return commands;
}

void FakeBenchLine::RecordSent(const std::string& port, const Bytes& request) {
  sent_.push_back({Current().TickMs(), port, request});
}

std::optional<std::vector<Bytes>> FakeBenchLine::Answer(const std::string& port, const Bytes& request) {
  if (port != benchPort) return std::nullopt;
  // A responder replaces the emulated bench entirely, even when it returns no answer.
  if (responder) return responder(request);
  // The assembler is new for each request, so a message split over two writes is not joined and
  // gets no answer.
  fumetra::tools::k7emu::WireAssembler assembler;
  assembler.Feed(request.data(), request.size());
  Bytes raw;
  const auto message = assembler.Next(&raw);
  if (!message) return std::nullopt;
  auto answer = bench_.Answer(*message, raw, Current().TickMs());
  if (!answer) return std::nullopt;
  return std::vector<Bytes>{*answer};
}

// Numbers go low byte first. Command 5, flag 6 and the word 0x0102 give 5, 6, 1, 0, 2, 1, whose
// sum of 15 makes the trailer 15, 0. A trailerOffset of 1 makes it 16, 0, which lets a test send a
// different sum.
Bytes FrameOf(uint8_t command, uint8_t flag, const std::vector<uint16_t>& words, int trailerOffset) {
  Bytes b{command, flag, static_cast<uint8_t>(words.size()), static_cast<uint8_t>(words.size() >> 8)};
  for (uint16_t w : words) {
    b.push_back(static_cast<uint8_t>(w));
    b.push_back(static_cast<uint8_t>(w >> 8));
  }
  unsigned sum = trailerOffset;
  for (uint8_t x : b) sum += x;
  b.push_back(static_cast<uint8_t>(sum));
  b.push_back(static_cast<uint8_t>(sum >> 8));
  return b;
}

}  // namespace fumetra::testing

// Fuzz target of the gas-analyser bench's answers: the driver finds the bench on one port and
// exchanges its requests (status, gases, version, process status, calibration values, serial
// number, the status check) while the line delivers the input, on virtual time. The input is a
// series of reads: a length byte, then that many bytes (a length of 0 is a read that brings
// nothing). Whatever the line says, every exchange ends with a result and nothing is read outside
// an answer.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "k7/equipamento_k7.h"
#include "k7/k7_tempos.h"
#include "log/log.h"
#include "runtime/runtime.h"

namespace {

using namespace fumetra::services::k7;

// Virtual time: sleeping and pumping advance the clock instead of waiting.
class VirtualTime : public fumetra::runtime::Runtime {
 public:
  uint64_t TickMs() override { return now_; }
  fumetra::numbers::DateTime Now() override { return 45000.5 + static_cast<double>(now_) / 86400000.0; }
  void Pump() override { ++now_; }
  void Sleep(uint32_t ms) override { now_ += std::max<uint32_t>(ms, 1); }
  void Advance(uint64_t ms) { now_ += ms; }

 private:
  uint64_t now_ = 1000;
};

VirtualTime& Time() {
  static VirtualTime time;
  return time;
}

// The bench's line: every request is taken whole; reads deliver the input's pieces.
class FuzzedLine : public K7Porta {
 public:
  explicit FuzzedLine(std::span<const uint8_t> input) : input_(input) {}

  bool Conecta(std::string_view, int) override {
    connected_ = "/dev/fuzz";
    return true;
  }
  void Desconecta() override { connected_.clear(); }
  int EnviaBuffer(const std::vector<uint8_t>& bytes) override { return static_cast<int>(bytes.size()); }
  uint32_t LerSerialFrame(std::vector<uint8_t>& buffer) override {
    buffer.clear();
    if (input_.empty()) {
      Time().Advance(33);  // an empty read waits for the line
      return 0;
    }
    const size_t length = std::min<size_t>({input_[0], input_.size() - 1, 32});
    buffer.assign(input_.begin() + 1, input_.begin() + 1 + static_cast<std::ptrdiff_t>(length));
    input_ = input_.subspan(1 + length);
    Time().Advance(buffer.empty() ? 33 : 1);
    return static_cast<uint32_t>(buffer.size());
  }
  void BuscaPortasDisponiveis() override { ports_ = {"COM1"}; }
  const std::vector<std::string>& PortasDisp() const override { return ports_; }
  const std::string& PortaConectada() const override { return connected_; }

 private:
  std::span<const uint8_t> input_;
  std::vector<std::string> ports_;
  std::string connected_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fumetra::runtime::Install(&Time());
  static fumetra::services::TLog log;  // no file: entries are formed but not written
  const std::span<const uint8_t> input(data, size);
  K7Ambiente ambiente{[input] { return std::make_unique<FuzzedLine>(input); }, std::make_shared<TemposPadrao>(), &log};
  TEquipamentoK7 bench(std::move(ambiente));
  if (bench.ConectaEquipamento() != TResultado::tErrNone) return 0;
  bench.GetData();
  bench.GetVersion();
  bench.GetProcessStatus();
  bench.GetCalibracao();
  bench.GetSerialNumber();
  bench.VerificaEquip();
  return 0;
}

// k7-exchange-benchmark: the gas-analyser driver against the bench emulator on a pseudo-terminal,
// on the real clock. Prints, from the emulator's timestamps, the time from the end of each answer
// to the next request, and the period of continuous reading, next to what they should be: the
// receive step's quiet time (one empty read) plus the 60 ms gap, and the 80 ms reading wait plus
// one exchange. Figures only; nothing here fails.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench_emulator.h"
#include "k7/equipamento_k7.h"
#include "log/log.h"
#include "runtime/runtime.h"
#include "serial/comunicacao.h"

namespace {

using Clock = std::chrono::steady_clock;
using fumetra::services::k7::K7Ambiente;
using fumetra::services::k7::TEquipamentoK7;
using fumetra::tools::k7emu::BenchEmulator;
using fumetra::tools::k7emu::LineRecord;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Stats {
  double min = 0, median = 0, max = 0;
  size_t n = 0;
};

Stats Summarise(std::vector<double> values) {
  Stats s;
  s.n = values.size();
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.min = values.front();
  s.max = values.back();
  s.median = values[values.size() / 2];
  return s;
}

void Print(const char* what, const Stats& s) {
  std::printf("%-44s n=%3zu  min %7.2f  median %7.2f  max %7.2f ms\n", what, s.n, s.min, s.median, s.max);
}

// From each answer to the request that follows it.
std::vector<double> AnswerToNextRequest(const std::vector<LineRecord>& records) {
  std::vector<double> gaps;
  for (size_t i = 1; i < records.size(); ++i) {
    if (records[i - 1].answer && !records[i].answer) gaps.push_back(Ms(records[i].when - records[i - 1].when));
  }
  return gaps;
}

// Between successive requests of one command.
std::vector<double> RequestPeriods(const std::vector<LineRecord>& records, uint8_t command) {
  std::vector<double> periods;
  const LineRecord* last = nullptr;
  for (const LineRecord& r : records) {
    if (r.answer || r.bytes.empty() || r.bytes[0] != command) continue;
    if (last) periods.push_back(Ms(r.when - last->when));
    last = &r;
  }
  return periods;
}

}  // namespace

int main() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("k7-benchmark-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "data" / "conf");
  BenchEmulator bench;
  std::ofstream(dir / "data" / "conf" / "portas.ini") << "[Portas]\r\nCOM1=" << bench.DevicePath() << "\r\n";

  // The quiet time: one read with nothing on the line.
  {
    fumetra::services::TComunicacao port(dir.string());
    port.Conecta("COM1", 9600);
    std::vector<double> empty;
    std::vector<uint8_t> buffer;
    for (int i = 0; i < 20; ++i) {
      const auto t = Clock::now();
      port.LerSerialFrame(buffer);
      empty.push_back(Ms(Clock::now() - t));
    }
    Print("empty read (receive step's quiet time)", Summarise(empty));
  }

  fumetra::services::TLog log;  // no file: nothing logged
  TEquipamentoK7 k7(K7Ambiente{fumetra::services::k7::FabricaPortaSerial(dir.string()), nullptr, &log});
  k7.ConectaEquipamento();

  // One exchange with the gap already over.
  std::vector<double> exchange;
  for (int i = 0; i < 20; ++i) {
    fumetra::runtime::Current().Sleep(100);
    const auto t = Clock::now();
    k7.GetData();
    exchange.push_back(Ms(Clock::now() - t));
  }
  const Stats oneExchange = Summarise(exchange);
  Print("one exchange (gap already over)", oneExchange);

  bench.ClearRecords();
  for (int i = 0; i < 50; ++i) k7.GetStatus();
  const Stats backToBack = Summarise(AnswerToNextRequest(bench.Records()));
  Print("end of answer -> next request", backToBack);

  bench.ClearRecords();
  k7.LeituraContinua(false, 5000);
  const Stats period = Summarise(RequestPeriods(bench.Records(), 3));
  Print("continuous reading period", period);
  std::printf("expected: answer -> request = quiet + 60 ms (+ at most 5 ms); period = 80 ms + one exchange "
              "(%.1f ms) within 10 ms\n",
              oneExchange.median);
  std::filesystem::remove_all(dir);
  return 0;
}

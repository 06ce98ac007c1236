// The driver against the bench emulator on pseudo-terminals, on the real clock. A scripted
// operator acts from the station's pump, as a button would.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "bench_emulator.h"
#include "k7/equipamento_k7.h"
#include "log/log.h"
#include "pseudo_terminal.h"
#include "runtime/runtime.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::services::k7;
using fumetra::domain::TResultado;
using fumetra::tools::k7emu::BenchEmulator;
using fumetra::tools::k7emu::BenchSettings;
using fumetra::tools::k7emu::kDrainValve;
using Clock = std::chrono::steady_clock;

struct ShortTimes : K7Tempos {
  uint32_t TimeEstanqueidade() const override { return 1500; }
  uint32_t TimeAutoZero() const override { return 1000; }
  uint32_t TimeCalibraO2() const override { return 1000; }
  uint32_t TimePurga() const override { return 1000; }
};

// Actions run from the pump once their time has come.
class ScriptedOperator {
 public:
  ScriptedOperator() { fumetra::runtime::System().SetPump(&ScriptedOperator::PumpThunk, this); }
  ~ScriptedOperator() { fumetra::runtime::System().SetPump(nullptr, nullptr); }
  size_t Pending() const { return actions_.size(); }
  void After(int ms, std::function<void()> action) {
    actions_.push_back({Clock::now() + std::chrono::milliseconds(ms), std::move(action)});
  }

 private:
  static void PumpThunk(void* self) { static_cast<ScriptedOperator*>(self)->RunDue(); }
  void RunDue() {
    for (size_t i = 0; i < actions_.size();) {
      if (Clock::now() < actions_[i].when) {
        ++i;
        continue;
      }
      auto action = std::move(actions_[i].action);
      actions_.erase(actions_.begin() + static_cast<long>(i));
      action();
    }
  }
  struct Due {
    Clock::time_point when;
    std::function<void()> action;
  };
  std::vector<Due> actions_;
};

long MsSince(Clock::time_point t) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

class K7OnEmulator : public ::testing::Test {
 protected:
  void Start(BenchSettings settings = {}) {
    bench = std::make_unique<BenchEmulator>(std::move(settings));
    // COM1 silent, COM2..COM4 absent, COM5 the bench.
    fumetra::testing::WritePortTable(dir.Path(), {{1, silent.DevicePath()}, {5, bench->DevicePath()}});
    log.SetArquivoLog(dir.Path() + "/Log/log.ini");
    k7 = std::make_unique<TEquipamentoK7>(
        K7Ambiente{FabricaPortaSerial(dir.Path()), std::make_shared<ShortTimes>(), &log});
  }
  void TearDown() override { k7.reset(); }

  fumetra::testing::TempDir dir;
  fumetra::testing::PseudoTerminal silent;
  fumetra::services::TLog log;
  std::unique_ptr<BenchEmulator> bench;
  std::unique_ptr<TEquipamentoK7> k7;
  ScriptedOperator operador;
};

TEST_F(K7OnEmulator, FoundOnItsPortAmongSilentAndAbsentOnes) {
  Start();
  const auto start = Clock::now();
  ASSERT_EQ(k7->ConectaEquipamento(), TResultado::tErrNone);
  EXPECT_EQ(k7->PortaEquipamento(), bench->DevicePath());
  EXPECT_GE(MsSince(start), 300);  // the silent port had its answer window
  // Only the bench's own status request reached it.
  const auto records = bench->Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].bytes, RequisicaoGetStatus());
  EXPECT_EQ(silent.Read(64, 50), RequisicaoGetStatus());
}

TEST_F(K7OnEmulator, WarmUpToReady) {
  BenchSettings s;
  // The bench warms up from its power-on, so the driver's first poll must come well within it even
  // on a loaded machine, or it finds the bench already warm and nothing is counted.
  s.warmUpSeconds = 5;
  Start(s);
  std::vector<uint32_t> percents;
  k7->OnCount = [&](uint32_t v, fumetra::domain::TModoCount) { percents.push_back(v); };
  EXPECT_EQ(k7->VerificaAquecimento(), TResultado::tResAquecido);
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100u);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
}

TEST_F(K7OnEmulator, AutoZeroLeakTestsAndPurge) {
  Start();
  EXPECT_EQ(k7->AutoZero(), TResultado::tAutoZeroOk);
  EXPECT_EQ(bench->ZeroCalibrations(), 1);
  EXPECT_EQ(bench->Outputs(), 0);

  k7->OnEstanqueidade = [&](uint32_t ms) {
    bench->SealProbe(ms != 0);
    return true;
  };
  EXPECT_EQ(k7->Estanqueidade(), TResultado::tEstanqAprovado);
  bench->Configure([](BenchSettings& s) { s.lowFlowWhenSealed = false; });
  EXPECT_EQ(k7->Estanqueidade(), TResultado::tEstanqReprovado);
  EXPECT_EQ(bench->Outputs(), 0);

  bool drainOpen = false;
  k7->OnPurga = [&](bool on) {
    if (on) drainOpen = bench->Outputs() == kDrainValve;
  };
  EXPECT_EQ(k7->Purga(), TResultado::tErrNone);
  EXPECT_TRUE(drainOpen);
  EXPECT_EQ(bench->Outputs(), 0);
}

// Every request on the line leaves the 60 ms gap after the answer before it. Returns how many
// requests followed an answer.
int ExpectGapsAfterEveryAnswer(const std::vector<fumetra::tools::k7emu::LineRecord>& records) {
  int pairs = 0;
  for (size_t i = 1; i < records.size(); ++i) {
    if (!records[i - 1].answer || records[i].answer) continue;
    ++pairs;
    EXPECT_GE(records[i].when - records[i - 1].when, std::chrono::milliseconds(60))
        << "request " << i << " (command " << int(records[i].bytes.at(0)) << ")";
  }
  return pairs;
}

TEST_F(K7OnEmulator, ReadingsWithEngineSpeedAndTemperature) {
  BenchSettings s;
  s.hc = 250;
  s.co = 123;
  s.rpm = 3010;
  s.temp = 92;
  Start(s);
  int readings = 0;
  k7->OnLeitura = [&] { ++readings; };
  EXPECT_EQ(k7->LeituraContinua(true, 1500), TResultado::tErrNone);
  EXPECT_GE(readings, 2);  // about seven on a quiet machine: it keeps reading for the whole time
  EXPECT_EQ(k7->Gases().HC(), 250);
  EXPECT_DOUBLE_EQ(k7->Gases().CO(), 1.23);
  EXPECT_EQ(k7->RPM(), 3010u);
  EXPECT_EQ(k7->Temp(), 92u);
  EXPECT_GE(ExpectGapsAfterEveryAnswer(bench->Records()), readings - 1);
}

// The process-status polls after a busy answer keep the gap too.
TEST_F(K7OnEmulator, PollsAfterABusyAnswerKeepTheGapAfterEachAnswer) {
  BenchSettings s;
  s.busyCommands = {3};
  s.busyPolls = 3;
  Start(s);
  ASSERT_EQ(k7->ConectaEquipamento(), TResultado::tErrNone);
  bench->ClearRecords();
  EXPECT_EQ(k7->GetData(), TResultado::tErrNone);
  EXPECT_EQ(k7->GetStatus(), TResultado::tErrNone);
  const auto records = bench->Records();
  // Gases (busy), four process-status polls (busy three times, then done), status.
  ASSERT_EQ(records.size(), 12u);
  EXPECT_EQ(records[0].bytes.at(0), 3);
  EXPECT_EQ(records[1].bytes.at(1), 5);  // busy
  for (size_t poll = 2; poll < 10; poll += 2) EXPECT_EQ(records[poll].bytes.at(0), 11) << poll;
  EXPECT_EQ(records[10].bytes.at(0), 4);
  ExpectGapsAfterEveryAnswer(records);
}

TEST_F(K7OnEmulator, MisbehavingBenchAsTheDriverSeesIt) {
  Start();
  ASSERT_EQ(k7->ConectaEquipamento(), TResultado::tErrNone);
  std::ostringstream text;
  bench->SetTextLog(&text);
  struct Case {
    const char* name;
    std::function<void(BenchSettings&)> set;
    TResultado expected;
  } cases[] = {
      {"wrong trailer, accepted", [](BenchSettings& s) { s.wrongTrailer = true; }, TResultado::tErrNone},
      {"refusal", [](BenchSettings& s) { s.refusedCommands = {3}; }, TResultado::tNACK},
      {"echo", [](BenchSettings& s) { s.echo = true; }, TResultado::tErrConexEcho},
      {"silence", [](BenchSettings& s) { s.silent = true; }, TResultado::tErrTimeOut},
      {"busy, then done", [](BenchSettings& s) { s.busyCommands = {3}; }, TResultado::tErrNone},
  };
  for (const Case& c : cases) {
    bench->Configure([&](BenchSettings& s) {
      s = BenchSettings{};
      c.set(s);
    });
    EXPECT_EQ(k7->GetData(), c.expected) << c.name;
  }
  bench->Configure([](BenchSettings& s) { s = BenchSettings{}; });
  bench->SetTextLog(nullptr);
  // Every request and answer with its time: "seconds.millis RX|TX bytes".
  EXPECT_NE(text.str().find(" RX 03 01 02 00 00 00 00 00 06 00\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(" TX 03 15 00 00 18 00\n"), std::string::npos) << text.str();

  // Fault bits stop a test; a bad O2 sensor fails its installation.
  int erros = 0;
  k7->OnErro = [&] { ++erros; };
  bench->Configure([](BenchSettings& s) { s.faultW0 = 1u << 15, s.faultW6 = 1u << 1; });
  EXPECT_EQ(k7->VerificaEquip(), TResultado::tErrNone);
  EXPECT_EQ(erros, 1);
  bench->Configure([](BenchSettings& s) { s = BenchSettings{}, s.badO2Sensor = true; });
  EXPECT_EQ(k7->NovoO2(), TResultado::tO2Erro);
}

// Cancel while a routine waits: it returns within the exchange that is under way, outputs off.
TEST_F(K7OnEmulator, CancelEndsEveryWaitingRoutineWithTheOutputsOff) {
  BenchSettings s;
  Start(s);
  ASSERT_EQ(k7->ConectaEquipamento(), TResultado::tErrNone);
  Clock::time_point cancelledAt;
  const auto cancelSoon = [&] {
    operador.After(300, [&] {
      cancelledAt = Clock::now();
      k7->Cancela();
    });
  };
  k7->OnAutoZero = [&](bool on) {
    if (on) cancelSoon();
  };
  k7->OnEstanqueidade = [&](uint32_t ms) {
    bench->SealProbe(ms != 0);
    if (ms) cancelSoon();
    return true;
  };
  k7->OnPurga = [&](bool on) {
    if (on) cancelSoon();
  };
  k7->OnNovoO2 = [&](bool on) {
    if (on) cancelSoon();
  };
  struct Case {
    const char* name;
    std::function<TResultado()> run;
    std::function<void()> arm;  // schedules the Cancel for routines without a start event
  } cases[] = {
      {"auto-zero", [&] { return k7->AutoZero(60000); }, nullptr},
      {"leak test", [&] { return k7->Estanqueidade(60000); }, nullptr},
      {"purge", [&] { return k7->Purga(60000); }, nullptr},
      {"new O2 sensor", [&] { return k7->NovoO2(); }, nullptr},
      {"purge until interrupted", [&] { return k7->Purga(0); }, cancelSoon},
      {"continuous reading", [&] { return k7->LeituraContinua(true, 0); }, cancelSoon},
      {"calibration's zeroing", [&] { return k7->SetCalibracao(1500, 3, 14); }, nullptr},
  };
  for (const Case& c : cases) {
    cancelledAt = {};
    if (c.arm) c.arm();
    const auto start = Clock::now();
    EXPECT_EQ(c.run(), TResultado::tResLoopInterr) << c.name;
    ASSERT_NE(cancelledAt, Clock::time_point{}) << c.name;
    const long afterCancel = MsSince(cancelledAt);
    // About 650 ms at most on a quiet machine; the routines left alone would run for a minute.
    EXPECT_LT(afterCancel, 5000) << c.name;
    EXPECT_LT(MsSince(start), 20000) << c.name;
    EXPECT_EQ(bench->Outputs(), 0) << c.name;
    EXPECT_FALSE(k7->Loop()) << c.name;
    EXPECT_EQ(operador.Pending(), 0u) << c.name;
    std::printf("cancel -> return: %-26s %4ld ms\n", c.name, afterCancel);
  }

  // The warm-up wait as well.
  bench->Configure([](BenchSettings& s) { s.warmUpSeconds = 600; });
  k7->OnAquecimento = [&](bool on) {
    if (on) cancelSoon();
  };
  const auto start = Clock::now();
  EXPECT_EQ(k7->VerificaAquecimento(), TResultado::tResLoopInterr);
  EXPECT_LT(MsSince(cancelledAt), 5000);  // the warm-up left alone would wait ten minutes
  EXPECT_LT(MsSince(start), 20000);
  EXPECT_EQ(operador.Pending(), 0u);
}

}  // namespace

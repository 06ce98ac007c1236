// The instrument procedures on virtual time against the bench model.
#include "k7_driver_fixture.h"

namespace {

using namespace fumetra::services::k7;
using fumetra::domain::T_TipoMsg;
using fumetra::domain::TResultado;
using fumetra::testing::Bytes;
using fumetra::testing::FrameOf;
using fumetra::testing::K7Driver;
using fumetra::tools::k7emu::kDrainValve;

// Records the start/end events of the procedures in order.
struct Events {
  // Keeps the events in the order raised: "+" when the handler gets true, "-" when it gets false,
  // and "fim" for OnEndCount. A test can therefore compare the whole sequence with one vector.
  std::vector<std::string> seen;
  // The handlers hold a pointer to this object, so it must stay in place while a routine can still
  // raise them. Attaching replaces whatever was assigned to these six events before.
  void Attach(TEquipamentoK7& k7) {
    k7.OnAquecimento = [this](bool s) { seen.push_back(s ? "aquecimento+" : "aquecimento-"); };
    k7.OnAutoZero = [this](bool s) { seen.push_back(s ? "autozero+" : "autozero-"); };
    k7.OnNovoO2 = [this](bool s) { seen.push_back(s ? "novoO2+" : "novoO2-"); };
    k7.OnPurga = [this](bool s) { seen.push_back(s ? "purga+" : "purga-"); };
    k7.OnCalibracao = [this](bool s) { seen.push_back(s ? "calibracao+" : "calibracao-"); };
    k7.OnEndCount = [this] { seen.push_back("fim"); };
  }
  // Ignores position and repetition, for tests where it matters whether an event came but not
  // when.
  bool Has(const std::string& e) const { return std::find(seen.begin(), seen.end(), e) != seen.end(); }
};

TEST_F(K7Driver, WarmUpReportsItsProgressAndEndsWarm) {
  // 600 s of bench warm-up must pass on the virtual clock, which is why the tick count is checked
  // against 600'000 ms further down.
  line.Bench().Settings().warmUpSeconds = 600;
  Events events;
  events.Attach(*k7);
  EXPECT_EQ(k7->VerificaAquecimento(), TResultado::tResAquecido);
  ASSERT_GE(percents.size(), 100u);
  EXPECT_EQ(percents.front(), 0u);
  EXPECT_EQ(percents.back(), 100u);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(events.seen.front(), "aquecimento+");
  // However many percentages are reported, the start and the end are raised once each, and the end
  // of counting comes last.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"aquecimento+", "aquecimento-", "fim"}));
  EXPECT_GE(runtime.TickMs(), 600'000u);
  // The finished routine must let go of the driver: Loop() false and traNone show that another
  // routine may start.
  EXPECT_FALSE(k7->Loop());
  EXPECT_EQ(k7->RotinaAtual(), TRotinaAtual::traNone);
}

TEST_F(K7Driver, WarmBenchAnswersWarmAtOnce) {
  Events events;
  events.Attach(*k7);
  EXPECT_EQ(k7->VerificaAquecimento(), TResultado::tResAquecido);
  EXPECT_TRUE(percents.empty());
  // With no warm-up to wait for, the end event comes without a start event, so a handler must not
  // rely on the two being paired.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"aquecimento-", "fim"}));
}

TEST_F(K7Driver, WarmUpPercentNeverWrapsWhenTheTimeLeftGrows) {
  int n = 0;
  // Scripts the status answers by hand. The first word carries the warm-up bit while time is left
  // and the eleventh carries the time itself. The index stops at 5, so further requests keep
  // reading 0, which means warm.
  line.responder = [&](const Bytes&) -> std::optional<std::vector<Bytes>> {
    const uint16_t left[] = {100, 100, 50, 250, 10, 0};
    const uint16_t t = left[std::min(n++, 5)];
    return std::vector<Bytes>{FrameOf(4, 6, {static_cast<uint16_t>(t ? 1 : 0), 0, 0, 0, 0, 0, 0, 0, 0, 0, t})};
  };
  EXPECT_EQ(k7->VerificaAquecimento(), TResultado::tResAquecido);
  // Found with 100 left (the total), 100 again, then 50, 250 (a new, longer warm-up), 10, warm.
  EXPECT_EQ(percents, (std::vector<uint32_t>{50, 0, 90, 100}));
}

TEST_F(K7Driver, WarmUpInterruptedAndAnotherRoutineRunning) {
  line.Bench().Settings().warmUpSeconds = 600;
  // VerificaAquecimento blocks until it ends, so the cancel has to be scheduled beforehand. At 5 s
  // it falls well inside the 600 s warm-up.
  runtime.AfterMs(5000, [&] { k7->Cancela(); });
  EXPECT_EQ(k7->VerificaAquecimento(), TResultado::tResLoopInterr);
  EXPECT_FALSE(k7->Loop());

  // A routine started while another runs answers 6; the running one goes on.
  TResultado inner = TResultado::tErrNone;
  // 500 ms lies inside the 3000 ms purge below, so this call is made from within the running
  // routine.
  runtime.AfterMs(500, [&] { inner = k7->VerificaAquecimento(); });
  line.Bench().Settings().warmUpSeconds = 0;
  EXPECT_EQ(k7->Purga(3000), TResultado::tErrNone);
  EXPECT_EQ(inner, TResultado::tResEmLoop);
}

TEST_F(K7Driver, TimedWaitPollsTheBenchAndCountsDown) {
  // The first exchange has to find the bench's port. Making it here keeps that search out of the
  // measured time and, with ClearSent, out of the counted commands.
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  std::vector<uint32_t> left;
  k7->OnCount = [&](uint32_t v, fumetra::domain::TModoCount) { left.push_back(v); };
  const uint64_t start = runtime.TickMs();
  line.ClearSent();
  EXPECT_EQ(k7->Purga(1000), TResultado::tErrNone);
  EXPECT_GE(runtime.TickMs() - start, 1000u);
  EXPECT_LT(runtime.TickMs() - start, 1800u);
  ASSERT_FALSE(left.empty());
  // Sorted when read backwards means the time left never rises from one report to the next; equal
  // neighbours are allowed.
  EXPECT_TRUE(std::is_sorted(left.rbegin(), left.rend()));
  EXPECT_LE(left.front(), 1000u);
  const auto commands = line.Commands();
  EXPECT_GE(std::count(commands.begin(), commands.end(), 12), 8);  // a version request every gap + exchange
  EXPECT_EQ(commands.back(), 8);  // outputs off at the end
  EXPECT_EQ(line.Bench().Outputs(), 0);
}

TEST_F(K7Driver, AutoZeroDoneFailedAndInterrupted) {
  Events events;
  events.Attach(*k7);
  EXPECT_EQ(k7->AutoZero(), TResultado::tAutoZeroOk);
  EXPECT_EQ(line.Bench().ZeroCalibrations(), 1);
  EXPECT_EQ(line.Bench().Outputs(), 0);
  EXPECT_TRUE(events.Has("autozero+") && events.Has("autozero-"));

  // The bench goes on asking for a zero and fails to complete it, so the routine must report the
  // error rather than success.
  line.Bench().Settings().zeroRequest = line.Bench().Settings().zeroFails = true;
  EXPECT_EQ(k7->AutoZero(500), TResultado::tAutoZeroErro);

  events.seen.clear();
  // An absolute time is kept so that the delay between the cancel and the return can be measured.
  // It must stay under 650 ms although the routine was given 60000 ms.
  const uint64_t cancelAt = runtime.TickMs() + 700;
  runtime.At(cancelAt, [&] { k7->Cancela(); });
  EXPECT_EQ(k7->AutoZero(60000), TResultado::tResLoopInterr);
  EXPECT_LT(runtime.TickMs() - cancelAt, 650u);
  EXPECT_EQ(line.Bench().Outputs(), 0);
  EXPECT_TRUE(events.Has("autozero+"));
  // A cancelled auto-zero raises its start but not its end, while the outputs are still switched
  // off.
  EXPECT_FALSE(events.Has("autozero-"));
}

TEST_F(K7Driver, LeakTestPassesWhenTheSealedProbeHoldsLowFlow) {
  std::vector<uint32_t> asked;
  // A non-zero time is the moment to seal the probe, which the handler does on the bench model in
  // the operator's place. The closing call passes 0 and must leave the bench alone.
  k7->OnEstanqueidade = [&](uint32_t ms) {
    asked.push_back(ms);
    if (ms) line.Bench().SealProbe(true, runtime.TickMs());
    return true;
  };
  const uint64_t start = runtime.TickMs();
  EXPECT_EQ(k7->Estanqueidade(), TResultado::tEstanqAprovado);
  // 2000 ms pass in addition to the 3000 ms the probe is held, so a passing test lasts at least
  // 5000 ms.
  EXPECT_GE(runtime.TickMs() - start, 2000u + 3000u);
  EXPECT_EQ(asked, (std::vector<uint32_t>{3000, 0}));
  EXPECT_EQ(line.Bench().Outputs(), 0);
}

TEST_F(K7Driver, LeakTestFailsTheMomentFlowComesBack) {
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  // The flow comes back 1000 ms after the sealing, long before the 10000 ms asked for. Stopping at
  // once keeps the run below 4000 ms, while waiting to the end would take about 12000 ms.
  line.Bench().Settings().leakAfterMs = 1000;
  k7->OnEstanqueidade = [&](uint32_t ms) {
    if (ms) line.Bench().SealProbe(true, runtime.TickMs());
    return true;
  };
  const uint64_t start = runtime.TickMs();
  EXPECT_EQ(k7->Estanqueidade(10000), TResultado::tEstanqReprovado);
  EXPECT_LT(runtime.TickMs() - start, 2000u + 1000u + 1000u);

  // Second way to fail: the probe is released, and the next sealing no longer produces low flow at
  // all.
  line.Bench().SealProbe(false, runtime.TickMs());
  line.Bench().Settings().lowFlowWhenSealed = false;
  EXPECT_EQ(k7->Estanqueidade(10000), TResultado::tEstanqReprovado);
}

TEST_F(K7Driver, LeakTestTimeIsNotCutTo16Bits) {
  k7->OnEstanqueidade = [&](uint32_t ms) {
    if (ms) line.Bench().SealProbe(true, runtime.TickMs());
    return true;
  };
  const uint64_t start = runtime.TickMs();
  // 70000 does not fit in 16 bits: cut, it would become 4464 and the test would end after about
  // 6.5 s instead of the 72 s required below.
  EXPECT_EQ(k7->Estanqueidade(70000), TResultado::tEstanqAprovado);
  EXPECT_GE(runtime.TickMs() - start, 72000u);
}

TEST_F(K7Driver, LeakTestInterruptedWhileMonitoring) {
  k7->OnEstanqueidade = [&](uint32_t ms) {
    if (ms) {
      line.Bench().SealProbe(true, runtime.TickMs());
      // Timed from the sealing and not from the start of the routine, so the time taken by the
      // first exchange does not move the cancel.
      runtime.AfterMs(1500, [&] { k7->Cancela(); });
    }
    return true;
  };
  EXPECT_EQ(k7->Estanqueidade(60000), TResultado::tResLoopInterr);
  EXPECT_EQ(line.Bench().Outputs(), 0);
  EXPECT_FALSE(k7->Loop());
}

TEST_F(K7Driver, NewO2SensorGoodAndBad) {
  Events events;
  events.Attach(*k7);
  EXPECT_EQ(k7->NovoO2(), TResultado::tO2Ok);
  EXPECT_TRUE(events.Has("novoO2+") && events.Has("novoO2-"));
  line.Bench().Settings().badO2Sensor = true;
  int erros = 0;
  k7->OnErro = [&] { ++erros; };
  EXPECT_EQ(k7->NovoO2(), TResultado::tO2Erro);
  EXPECT_EQ(erros, 1);  // the check afterwards sees the bad sensor
  EXPECT_EQ(line.Bench().Outputs(), 0);
}

TEST_F(K7Driver, ContinuousReadingChecksTheBenchEverySeventhReading) {
  int readings = 0;
  k7->OnLeitura = [&] { ++readings; };
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  // Drops the status request of the line above, which would otherwise be counted with those of the
  // continuous reading.
  line.ClearSent();
  EXPECT_EQ(k7->LeituraContinua(true, 3000), TResultado::tErrNone);
  const auto commands = line.Commands();
  const auto gas = std::count(commands.begin(), commands.end(), 3);
  const auto status = std::count(commands.begin(), commands.end(), 4);
  EXPECT_EQ(gas, readings);
  // Whole division: 20 readings would give 2 checks, and the 6 left over have not yet earned one.
  EXPECT_EQ(status, gas / 7);
  // Each status request follows the 7th, 14th, ... gas request.
  int sinceCheck = 0;
  for (uint8_t c : commands) {
    if (c == 3) ++sinceCheck;
    if (c == 4) {
      EXPECT_EQ(sinceCheck, 7);
      sinceCheck = 0;
    }
  }
  EXPECT_FALSE(k7->Loop());
}

TEST_F(K7Driver, ContinuousReadingEndsARunningRoutine) {
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  TResultado second = TResultado::tErrNone;
  // Unlike a second VerificaAquecimento, which leaves the running routine alone, this call ends
  // the purge. It still answers tResEmLoop itself and does not start reading.
  runtime.AfterMs(1000, [&] { second = k7->LeituraContinua(false, 0); });
  EXPECT_EQ(k7->Purga(30000), TResultado::tResLoopInterr);
  EXPECT_EQ(second, TResultado::tResEmLoop);
  EXPECT_EQ(line.Bench().Outputs(), 0);
}

TEST_F(K7Driver, PurgeForAGivenTimeAndUntilInterrupted) {
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  Events events;
  events.Attach(*k7);
  std::vector<uint16_t> outputs;
  // The outputs are off again once Purga returns, so the open drain valve can only be seen from a
  // callback during the purge.
  runtime.AfterMs(800, [&] { outputs.push_back(line.Bench().Outputs()); });
  EXPECT_EQ(k7->Purga(), TResultado::tErrNone);
  EXPECT_EQ(outputs, (std::vector<uint16_t>{kDrainValve}));
  EXPECT_EQ(line.Bench().Outputs(), 0);
  EXPECT_TRUE(events.Has("purga+") && events.Has("purga-"));

  int readings = 0;
  k7->OnLeitura = [&] { ++readings; };
  runtime.AfterMs(5000, [&] { k7->InterromperPurga(); });
  // Zero sets no time limit. The routine returns because of the interruption scheduled above;
  // without it the call would go on.
  EXPECT_EQ(k7->Purga(0), TResultado::tResLoopInterr);
  EXPECT_GT(readings, 20);
  EXPECT_EQ(line.Bench().Outputs(), 0);
}

class K7Calibration : public K7Driver {
 protected:
  void SetUp() override {
    // Plays the operator: the request to connect or close the bottle is carried out on the bench
    // model at the current virtual time. Without this the oxygen reading would not change and the
    // calibration would keep waiting.
    k7->OnMsg = [this](const std::string& key, T_TipoMsg) {
      messages.push_back(key);
      if (key == "msgConecteGarrafa") line.Bench().ConnectBottle(true, runtime.TickMs());
      if (key == "msgFecheGarrafa") line.Bench().ConnectBottle(false, runtime.TickMs());
      return 1u;
    };
    k7->OnMsgAguarde = [this](const std::string& text) { waitTexts.push_back(text); };
  }
  std::vector<std::string> messages;
  std::vector<std::string> waitTexts;
};

TEST_F(K7Calibration, SpanCalibrationWithTheBottle) {
  Events events;
  events.Attach(*k7);
  EXPECT_EQ(k7->SetCalibracao(1520, 3.456, 14.09), TResultado::tErrNone);
  EXPECT_EQ(messages, (std::vector<std::string>{"msgConecteGarrafa", "msgFecheGarrafa", "msgCalOk"}));
  EXPECT_EQ(line.Bench().CalibrationHC(), 1520);
  // The values come back as the bench stores them: 3.456 is kept as 345 hundredths and 14.09 as
  // 140 tenths, hence 3.45 and 14.0.
  EXPECT_DOUBLE_EQ(k7->Calibracao().CO, 3.45);
  EXPECT_DOUBLE_EQ(k7->Calibracao().CO2, 14.0);
  ASSERT_GE(waitTexts.size(), 3u);
  EXPECT_EQ(waitTexts.front().rfind("O2: 2", 0), 0u) << waitTexts.front();  // falling from 20,93
  EXPECT_NE(std::find(waitTexts.begin(), waitTexts.end(), "msgProcessandoAlteracoes"), waitTexts.end());
  EXPECT_EQ(waitTexts.back(), "");
  EXPECT_TRUE(events.Has("calibracao+") && events.Has("calibracao-"));
  EXPECT_EQ(line.Bench().Outputs(), 0);
}

TEST_F(K7Calibration, BottleHCWithAFractionIsNeverConfirmed) {
  // The bench stores 1520, which differs from the 1520.9 requested. The routine still answers
  // tErrNone, but msgCalOk is absent; the fractions cut from CO and CO2 in the test above did not
  // prevent it.
  EXPECT_EQ(k7->SetCalibracao(1520.9, 3.456, 14.09), TResultado::tErrNone);
  EXPECT_EQ(messages, (std::vector<std::string>{"msgConecteGarrafa", "msgFecheGarrafa"}));
  EXPECT_EQ(line.Bench().CalibrationHC(), 1520);
}

TEST_F(K7Calibration, ValuesTheBenchCannotHoldAreRefusedBeforeAnythingIsSent) {
  // Each row breaks one limit of a 16-bit word: HC 70000 is too large, CO -1 is negative, and CO2
  // 7000 becomes 70000 once scaled by ten.
  for (auto values : {std::array<double, 3>{70000, 3, 14}, {1500, -1, 14}, {1500, 3, 7000}}) {
    EXPECT_EQ(k7->SetCalibracao(values[0], values[1], values[2]), TResultado::tErrDesconhecido);
  }
  EXPECT_TRUE(line.Sent().empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Logged("SetCalibracao=valores fora da faixa"));
}

TEST_F(K7Calibration, OperatorLeavesTheO2WaitWithCancel) {
  // Replaces the handler from SetUp, so the bottle is not connected and the cancel is what ends
  // the wait for oxygen to fall.
  k7->OnMsg = [this](const std::string& key, T_TipoMsg) {
    messages.push_back(key);
    if (key == "msgConecteGarrafa") runtime.AfterMs(2000, [this] { k7->Cancela(); });  // no bottle comes
    return 1u;
  };
  EXPECT_EQ(k7->SetCalibracao(1500, 3, 14), TResultado::tResLoopInterr);
  EXPECT_EQ(line.Bench().Outputs(), 0);
  EXPECT_EQ(waitTexts.back(), "");
  EXPECT_FALSE(k7->Loop());
  EXPECT_EQ(messages, (std::vector<std::string>{"msgConecteGarrafa"}));
}

TEST_F(K7Calibration, ReadingTheCalibrationValues) {
  EXPECT_EQ(k7->GetCalibracao(), TResultado::tErrNone);
  EXPECT_EQ(k7->Calibracao().HC, 2000);
  EXPECT_DOUBLE_EQ(k7->Calibracao().CO, 8.0);
  EXPECT_EQ(k7->Calibracao().HiHC, 20000);
  // Reading the calibration leaves its routine as the current one, whereas a finished warm-up goes
  // back to traNone.
  EXPECT_EQ(k7->RotinaAtual(), TRotinaAtual::traGetCalibracao);
}

}  // namespace

// The request/answer exchange and the port search on virtual time.
#include "k7_driver_fixture.h"

namespace {

using namespace fumetra::services::k7;
using fumetra::domain::TResultado;
using fumetra::testing::Bytes;
using fumetra::testing::FrameOf;
using fumetra::testing::K7Driver;

// Acknowledged status with eleven words. Word 0 is 0x0021, bits 0 and 5, which the checks below
// read back as WarmUp and LowFlow; the last word, 600, comes back as WarmUpTime.
const Bytes kStatusAck = FrameOf(4, 6, {0x0021, 0, 0, 0, 0, 0, 0, 0, 0, 0, 600});

// One row of the status table: what the line returns, read by read, and the result GetStatus must
// give for it.
struct AnswerCase {
  const char* name;
  std::vector<Bytes> chunks;  // empty: silence
  TResultado expected;
};

// The shortest frames here have six bytes: command, flag, two for the word count and two for the
// trailer. "Five bytes" is therefore an acknowledgement cut off before its last byte (4 + 6 = 10
// is the trailer's low byte) and must time out like silence. The split at byte 9 falls inside a
// data word, so the driver has to join reads before it decodes.
TEST_F(K7Driver, StatusAnswersFromTheTable) {
  const AnswerCase cases[] = {
      {"acknowledged", {kStatusAck}, TResultado::tErrNone},
      {"in two pieces", {Bytes(kStatusAck.begin(), kStatusAck.begin() + 9), Bytes(kStatusAck.begin() + 9, kStatusAck.end())},
       TResultado::tErrNone},
      {"wrong trailer, accepted", {FrameOf(4, 6, {0x0021, 0, 0, 0, 0, 0, 0, 0, 0, 0, 600}, 7)}, TResultado::tErrNone},
      {"five bytes", {{4, 6, 0, 0, 10}}, TResultado::tErrTimeOut},
      {"silence", {}, TResultado::tErrTimeOut},
      {"another command", {FrameOf(3, 6, {0x0021, 0, 0, 0, 0, 0, 0, 0, 0, 0, 600})}, TResultado::tRecebFrameInvalido},
      {"acknowledged, too short for the status words", {FrameOf(4, 6, {0x0021, 0, 0})}, TResultado::tRecebFrameInvalido},
      {"refused", {FrameOf(4, 21, {})}, TResultado::tNACK},
      {"other flag", {FrameOf(4, 9, {})}, TResultado::tErrNone},
      {"echo", {{4, 0, 0, 0, 4, 0}}, TResultado::tErrConexEcho},
  };
  for (const AnswerCase& c : cases) {
    fumetra::domain::TStatusWord before;
    before.Cond = true;
    // A fresh driver each time: the port is found with a plain acknowledged status first.
    line.responder = [&](const Bytes&) -> std::optional<std::vector<Bytes>> { return std::vector<Bytes>{kStatusAck}; };
    // The good responder has to be in place before this call; otherwise the previous row's answer,
    // such as silence or an echo, would meet the connection and fail it.
    ASSERT_EQ(k7->ConectaEquipamento(), TResultado::tErrNone) << c.name;
    line.responder = [&](const Bytes&) -> std::optional<std::vector<Bytes>> {
      // The responder expresses silence as no value, so a row without chunks is translated here.
      if (c.chunks.empty()) return std::nullopt;
      return c.chunks;
    };
    EXPECT_EQ(k7->GetStatus(), c.expected) << c.name;
    // The "other flag" answer succeeds but carries no words, so there are no status values to
    // compare for it.
    if (c.expected == TResultado::tErrNone && std::string(c.name) != "other flag") {
      EXPECT_TRUE(k7->Status().WarmUp && k7->Status().LowFlow) << c.name;
      EXPECT_EQ(k7->Status().WarmUpTime, 600) << c.name;
    }
  }
  // The log keeps values trimmed: the request text's last space does not come back.
  EXPECT_TRUE(Logged("ERRO DE RECEBIMENTO PARA=4 0 0 0 4 0"));
  EXPECT_TRUE(Logged("Res:=tErrTimeOut"));
}

// A frame can be acknowledged and still lack words the status needs. Word 0 is 0xFFFF here, so a
// driver that stored it before checking the length would turn WarmUp and Internal on.
TEST_F(K7Driver, ShortAcknowledgedAnswerLeavesTheStatusAsItWas) {
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);  // the bench model: nothing set
  line.responder = [](const Bytes&) -> std::optional<std::vector<Bytes>> {
    return std::vector<Bytes>{FrameOf(4, 6, {0xFFFF, 0, 0})};
  };
  EXPECT_EQ(k7->GetStatus(), TResultado::tRecebFrameInvalido);
  EXPECT_FALSE(k7->Status().WarmUp);
  EXPECT_FALSE(k7->Status().Internal);
}

// CO and O2 travel in hundredths: 350 becomes 3.5 and 2093 becomes 20.93. HC is a whole number,
// and the 12000 sent here must be reported as 0 rather than passed through.
TEST_F(K7Driver, GasReadingWithEngineSpeedAndTemperature) {
  line.Bench().Settings().hc = 12000;
  line.Bench().Settings().co = 350;
  line.Bench().Settings().o2 = 2093;
  line.Bench().Settings().rpm = 2450;
  line.Bench().Settings().temp = 88;
  ASSERT_EQ(k7->GetData(), TResultado::tErrNone);
  EXPECT_EQ(k7->Gases().HC(), 0);
  EXPECT_DOUBLE_EQ(k7->Gases().CO(), 3.5);
  EXPECT_DOUBLE_EQ(k7->Gases().O2(), 20.93);
  EXPECT_EQ(k7->RPM(), 2450u);
  EXPECT_EQ(k7->Temp(), 88u);
  ASSERT_EQ(k7->GetVersion(), TResultado::tErrNone);
  EXPECT_EQ(k7->Versao(), "KTX 5163-7");
}

// Compares write with write, port search included. An answer comes after its request, so keeping
// 60 ms after the answer implies at least 60 ms between the two writes.
TEST_F(K7Driver, RequestsAreAtLeastTheGapApartAfterEachAnswer) {
  for (int i = 0; i < 5; ++i) ASSERT_EQ(k7->GetData(), TResultado::tErrNone);
  const auto& sent = line.Sent();
  ASSERT_GE(sent.size(), 5u);
  for (size_t i = 1; i < sent.size(); ++i) EXPECT_GE(sent[i].tick - sent[i - 1].tick, 60u);
}

// With busyPolls at 3 the bench answers three process-status polls as busy and the fourth as done,
// which gives one command 2 followed by four commands 11.
TEST_F(K7Driver, BusyAnswerIsPolledUntilDoneAndTheRoutineGoesOn) {
  line.Bench().Settings().busyCommands = {2};
  line.Bench().Settings().busyPolls = 3;
  ASSERT_EQ(k7->Calibra(TModoCalibracao::tCalZero), TResultado::tErrNone);
  // zero (busy), then the process status until it reads 0; the zero itself is not repeated
  const auto commands = line.Commands();
  // The first exchange also searched the ports, so status requests come before these five
  // commands; the comparison takes just the end of the list.
  const std::vector<uint8_t> tail(commands.end() - 5, commands.end());
  EXPECT_EQ(tail, (std::vector<uint8_t>{2, 11, 11, 11, 11}));
  EXPECT_FALSE(k7->Loop());
  EXPECT_EQ(k7->RotinaAtual(), TRotinaAtual::traNone);

  // Inside a routine that nobody interrupts, the routine's loop flag survives the busy wait.
  EXPECT_EQ(k7->AutoZero(1000), TResultado::tAutoZeroOk);
}

// Each busy answer starts its own polling inside the purge's wait. Finishing that polling must not
// clear the loop flag the wait depends on, or the purge would return before its 2000 ms.
TEST_F(K7Driver, BusyAnswersDuringATimedWaitDoNotEndIt) {
  // Finds the port beforehand, so the search adds nothing to the time measured below.
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  line.Bench().Settings().busyCommands = {12};  // every poll of the wait is answered busy first
  line.Bench().Settings().busyPolls = 2;
  const uint64_t start = runtime.TickMs();
  EXPECT_EQ(k7->Purga(2000), TResultado::tErrNone);
  EXPECT_GE(runtime.TickMs() - start, 2000u);
  EXPECT_FALSE(k7->Loop());
}

// At 60 ms or more per request, 1000 busy polls would last at least a minute of virtual time, so
// the cancel at 1000 ms arrives while the driver is still polling.
TEST_F(K7Driver, BusyPollingEndsWithInterruptionWhenCancelled) {
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  line.Bench().Settings().busyCommands = {2};
  line.Bench().Settings().busyPolls = 1000;
  runtime.AfterMs(1000, [&] { k7->Cancela(); });
  EXPECT_EQ(k7->Calibra(TModoCalibracao::tCalZero), TResultado::tResLoopInterr);
  EXPECT_FALSE(k7->Loop());
}

// Here the poll, command 11, is itself answered with the busy flag three times. The fourth answer
// has flag 6 and word 0, meaning done, and the exact count shows that no poll follows it.
TEST_F(K7Driver, BusyAnswerToThePollItselfCountsAsBusyWithoutNesting) {
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  int polls = 0;
  line.responder = [&](const Bytes& request) -> std::optional<std::vector<Bytes>> {
    if (request[0] == 2) return std::vector<Bytes>{FrameOf(2, 5, {})};
    ++polls;
    return std::vector<Bytes>{polls < 4 ? FrameOf(11, 5, {}) : FrameOf(11, 6, {0})};
  };
  EXPECT_EQ(k7->Calibra(TModoCalibracao::tCalZero), TResultado::tErrNone);
  EXPECT_EQ(polls, 4);
}

// The calibration request is answered busy, then the poll meets silence. The caller must get the
// poll's timeout, not a success based on the first answer.
TEST_F(K7Driver, BusyPollThatFailsReportsTheFailure) {
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  line.responder = [&](const Bytes& request) -> std::optional<std::vector<Bytes>> {
    if (request[0] == 2) return std::vector<Bytes>{FrameOf(2, 5, {})};
    return std::nullopt;
  };
  EXPECT_EQ(k7->Calibra(TModoCalibracao::tCalZero), TResultado::tErrTimeOut);
}

// The search asks the ports in list order and stops at the first that answers, so COM7 is not
// tried. A second connection sends a single status request to the port already known.
TEST_F(K7Driver, BenchIsFoundOnTheOnlyPortThatAnswers) {
  line.ports = {"COM1", "COM2", "COM4", "COM7"};
  line.benchPort = "COM4";
  ASSERT_EQ(k7->ConectaEquipamento(), TResultado::tErrNone);
  EXPECT_EQ(k7->PortaEquipamento(), "/dev/fake/COM4");
  EXPECT_EQ(k7->RotinaAtual(), TRotinaAtual::traNone);
  EXPECT_TRUE(Logged("NumPortas=0"));
  EXPECT_TRUE(Logged("Conectando=COM1"));
  EXPECT_TRUE(Logged("Conectado=/dev/fake/COM4"));
  EXPECT_FALSE(Logged("Conectando=COM7"));
  // Each silent port was asked once for the status.
  std::vector<std::string> asked;
  for (const auto& f : line.Sent()) asked.push_back(f.port);
  EXPECT_EQ(asked, (std::vector<std::string>{"COM1", "COM2", "COM4"}));

  // Connected again: the known port answers, no scan.
  line.ClearSent();
  ASSERT_EQ(k7->ConectaEquipamento(), TResultado::tErrNone);
  ASSERT_EQ(line.Sent().size(), 1u);
  EXPECT_EQ(line.Sent()[0].port, "COM4");
}

// The search uses the status request, so its answer already brings the warm-up time before the
// caller's own request, command 3, goes out.
TEST_F(K7Driver, FirstExchangeSearchesThePortAndTakesTheWarmUpTime) {
  line.Bench().Settings().warmUpSeconds = 300;
  ASSERT_EQ(k7->GetData(), TResultado::tErrNone);
  EXPECT_EQ(line.Commands(), (std::vector<uint8_t>{4, 4, 4, 3}));  // COM1, COM2 silent, COM3 bench
  EXPECT_EQ(k7->TempoTotalAquecimento(), 300);
}

// No connection is made first, so the search runs inside the reading routine. If it cleared the
// loop flag on finishing, the readings would stop almost at once.
TEST_F(K7Driver, ARoutineWhoseFirstRequestFindsTheBenchGoesOn) {
  int readings = 0;
  k7->OnLeitura = [&] { ++readings; };
  EXPECT_EQ(k7->LeituraContinua(false, 2000), TResultado::tErrNone);
  EXPECT_GT(readings, 5);
  EXPECT_FALSE(k7->Loop());
}

// Two failures are told apart: an empty port list gives tErrConexPort, while ports that stay
// silent give tErrTimeOut. Neither is remembered, so once the bench answers on COM2 the next
// request finds it.
TEST_F(K7Driver, NoSerialPortAtAllAndNoPortAnswering) {
  line.ports.clear();
  EXPECT_EQ(k7->GetData(), TResultado::tErrConexPort);
  EXPECT_EQ(k7->ConectaEquipamento(), TResultado::tErrConexPort);
  EXPECT_EQ(line.portObjectsCreated, 2);  // discarded after each failed search
  EXPECT_TRUE(line.Sent().empty());

  line.ports = {"COM1", "COM2"};
  line.benchPort = "COM9";
  EXPECT_EQ(k7->GetStatus(), TResultado::tErrTimeOut);
  EXPECT_FALSE(k7->Loop());
  line.benchPort = "COM2";
  EXPECT_EQ(k7->GetStatus(), TResultado::tErrNone);
}

// A request gets three write attempts. Three failures use them up, raise event 107 and drop the
// port, which makes the next exchange search again; two failures leave the third attempt to
// succeed.
TEST_F(K7Driver, RequestThatCannotBeWrittenClosesThePort) {
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  line.failingWrites = 3;
  EXPECT_EQ(k7->GetData(), TResultado::tErrConexPort);
  EXPECT_EQ(customExceptions, (std::vector<uint32_t>{107}));
  EXPECT_TRUE(Logged("ERRO DE ENVIO=3 1 2 0 0 0 0 0 6 0"));
  EXPECT_TRUE(Logged("Porta=/dev/fake/COM3"));
  EXPECT_TRUE(k7->PortaEquipamento().empty());
  // The next exchange finds the bench again.
  EXPECT_EQ(k7->GetData(), TResultado::tErrNone);

  // Two failed attempts and a third that writes: sent.
  line.failingWrites = 2;
  EXPECT_EQ(k7->GetData(), TResultado::tErrNone);
}

TEST_F(K7Driver, ReadFailureClearsTheLoopFlag) {
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  // The failure is delayed so that it strikes once the routine is running. With a time of 0 the
  // reading has no end of its own, so the read error is what must stop it.
  runtime.AfterMs(10, [&] { line.readFails = true; });
  EXPECT_EQ(k7->LeituraContinua(false, 0), TResultado::tErrConexPort);
  EXPECT_FALSE(k7->Loop());
}

TEST_F(K7Driver, OnlyTheStatusRequestDuringTheWarmUpWait) {
  line.Bench().Settings().warmUpSeconds = 2;
  std::vector<TResultado> inside;
  k7->OnStatus = [&](const fumetra::domain::TStatusWord&) {
    // GetStatus raises this same event, so the handler re-enters itself. GetData's result is
    // already stored by then, so inside is no longer empty and the nested call does nothing. The
    // routine check skips status answers that arrive outside the warm-up wait.
    if (k7->RotinaAtual() == TRotinaAtual::traVerAquec && inside.empty()) {
      inside.push_back(k7->GetData());
      inside.push_back(k7->GetStatus());
    }
  };
  EXPECT_EQ(k7->VerificaAquecimento(), TResultado::tResAquecido);
  EXPECT_EQ(inside, (std::vector<TResultado>{TResultado::tResEmLoop, TResultado::tErrNone}));
}

// In debug mode frames go to OnWriteDebug and answers come from OnReadDebug, so no port object may
// be created. Without a write handler the connection fails.
TEST_F(K7Driver, SimulatorConnectsWithoutAnyPort) {
  k7->SetDebug(true);
  EXPECT_EQ(k7->ConectaEquipamento(), TResultado::tErrConexPort);  // no frame event: nothing written
  std::vector<Bytes> written;
  k7->OnWriteDebug = [&](std::span<const uint8_t> frame) { written.emplace_back(frame.begin(), frame.end()); };
  k7->OnReadDebug = [&](fumetra::domain::PArrayByte answer) {
    if (written.empty() || written.back().empty()) {  // a read before any request: fail, do not guess
      ADD_FAILURE() << "read without a written frame";
      return TResultado::tErrDesconhecido;
    }
    *answer = FrameOf(written.back()[0], 6, std::vector<uint16_t>(11, 0));
    return TResultado::tErrNone;
  };
  EXPECT_EQ(k7->ConectaEquipamento(), TResultado::tErrNone);
  EXPECT_EQ(k7->GetData(), TResultado::tErrNone);
  EXPECT_EQ(line.portObjectsCreated, 0);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1], RequisicaoGetData());
  EXPECT_TRUE(Logged("Conectando=Simulador"));
  EXPECT_TRUE(Logged("Conectado=Simulador"));
}

TEST_F(K7Driver, VerificaEquipReportsLowFlowAndStopConditions) {
  // The bench model has no clock of its own here, so it is handed the virtual tick at which the
  // probe is sealed.
  line.Bench().SealProbe(true, runtime.TickMs());
  int erros = 0;
  k7->OnErro = [&] { ++erros; };
  EXPECT_EQ(k7->VerificaEquip(), TResultado::tErrNone);
  EXPECT_EQ(customExceptions, (std::vector<uint32_t>{112}));
  EXPECT_EQ(erros, 0);

  line.Bench().SealProbe(false, runtime.TickMs());
  line.Bench().Settings().faultW0 = 1u << 8;  // condensate
  // VerificaEquip still returns tErrNone with a fault present and signals it through OnErro;
  // VerificaErros returns the condition as its result too. Each call raises the event once, hence
  // the count of 2.
  EXPECT_EQ(k7->VerificaEquip(), TResultado::tErrNone);
  EXPECT_EQ(k7->VerificaErros(), TResultado::tAmbWarning);
  EXPECT_EQ(erros, 2);
}

TEST_F(K7Driver, AFailingHandlerInsideAnExchangeIsLoggedAndReported) {
  // Finds the port before the throwing handler is set, since the search's own status answer would
  // otherwise run into it.
  ASSERT_EQ(k7->GetData(), TResultado::tErrNone);
  k7->OnStatus = [](const fumetra::domain::TStatusWord&) { throw std::runtime_error("handler"); };
  EXPECT_EQ(k7->GetStatus(), TResultado::tErrDesconhecido);
  EXPECT_EQ(customExceptions, (std::vector<uint32_t>{107}));
  EXPECT_TRUE(Logged("Exception em:=K7.EnviaDados"));
  k7->OnStatus = nullptr;
  line.ClearSent();
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  ASSERT_EQ(k7->GetStatus(), TResultado::tErrNone);
  // One frame per call shows that the handler's exception did not cost the driver its port: a new
  // search would have sent requests to COM1 and COM2 as well.
  ASSERT_EQ(line.Sent().size(), 2u);
  EXPECT_GE(line.Sent()[1].tick - line.Sent()[0].tick, 60u);
}

// Switching the outputs off on destruction needs a known port. Without one the driver must not
// start a search just to send that request.
TEST_F(K7Driver, DriverThatNeverFoundTheBenchGoesAwayWithoutSearching) {
  k7.reset();
  EXPECT_EQ(line.portObjectsCreated, 0);
  EXPECT_TRUE(line.Sent().empty());
}

// The line outlives the driver, so the bench model can still be asked for its outputs after the
// reset: 0x20 with the pump on, 0 once the destructor has sent its request.
TEST_F(K7Driver, DestroyingTheDriverSwitchesTheOutputsOff) {
  ASSERT_EQ(k7->LigaBombaSolenoide(TSelBomba::tSbbBomba), TResultado::tErrNone);
  EXPECT_TRUE(k7->StatusBomba().Medindo);
  EXPECT_EQ(line.Bench().Outputs(), 0x20);
  k7.reset();
  EXPECT_EQ(line.Bench().Outputs(), 0);
}

}  // namespace

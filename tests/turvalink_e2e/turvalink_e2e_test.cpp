#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "loaded_library.h"
#include "opacimeter/opacimeter_emulator.h"

namespace turvalink::e2e {
namespace {

namespace fs = std::filesystem;
using fumetra::tools::OpacimeterEmulator;
using fumetra::tools::OpacimeterFault;
using fumetra::tools::OpacimeterModel;
using Clock = std::chrono::steady_clock;

intptr_t IgnorePosts(void*, uint32_t, uintptr_t, intptr_t) { return 1; }

class TurvalinkE2E : public ::testing::Test {
 protected:
  TurvalinkE2E() : library_(emulator_.DevicePath()) {
    library_.Load();
    init_ = TURVALINK_BIND(library_, InitSmokeMeter);
    end_ = TURVALINK_BIND(library_, EndSmokeMeter);
    dummy_ = TURVALINK_BIND(library_, DummyFunc);
  }
  ~TurvalinkE2E() override {
    if (end_ != nullptr) end_(0);
  }

  int Open(const char* port = "COM3") {
    void* window = nullptr;
    int message = 0;
    const int result = init_(0, port, &IgnorePosts, &window, &message);
    if (result == 0) {
      EXPECT_NE(window, nullptr);
      EXPECT_EQ(message, 1128);
    }
    return result;
  }

  // The requests as (command, first argument byte or -1).
  std::vector<std::pair<int, int>> Requests() {
    std::vector<std::pair<int, int>> list;
    for (const auto& r : emulator_.Requests()) list.emplace_back(r[0], r.size() > 1 ? r[1] : -1);
    return list;
  }

  OpacimeterEmulator emulator_;
  LoadedLibrary library_;
  decltype(::InitSmokeMeter)* init_ = nullptr;
  decltype(::EndSmokeMeter)* end_ = nullptr;
  decltype(::DummyFunc)* dummy_ = nullptr;
};

TEST_F(TurvalinkE2E, TheOpenSendsItsRequestsInOrderAndASecondOpenAnswersMinus13) {
  ASSERT_EQ(Open(), 0);
  std::vector<std::pair<int, int>> expected;
  for (int w : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 20}) expected.emplace_back(0x86, w);
  expected.emplace_back(0x80, -1);
  expected.emplace_back(0x86, 16);
  expected.emplace_back(0x86, 28);
  expected.emplace_back(0x86, 17);  // the RC-filter constant
  expected.emplace_back(0x95, -1);  // RC filter on (model 1)
  expected.emplace_back(0x85, 17);
  expected.emplace_back(0x85, 18);
  expected.emplace_back(0x88, -1);
  for (int w : {22, 23, 24, 25, 26}) expected.emplace_back(0x86, w);
  expected.emplace_back(0x85, 16);
  expected.emplace_back(0x81, 0x00);  // outputs 1: the lamp, inverted on the wire
  expected.emplace_back(0x82, -1);
  expected.emplace_back(0x86, 27);
  EXPECT_EQ(Requests(), expected);

  emulator_.ClearRequests();
  EXPECT_EQ(Open(), -13);
  EXPECT_TRUE(emulator_.Requests().empty());
  EXPECT_EQ(end_(0), 0);
  ASSERT_FALSE(emulator_.Requests().empty());
  EXPECT_EQ(emulator_.Requests().back(), (std::vector<uint8_t>{0x81, 0x01}));  // all off
  // Closed: the port is free again and a new open works.
  EXPECT_EQ(Open(), 0);
}

TEST_F(TurvalinkE2E, AnAbsentPortFailsTheOpenAndLeavesTheLibraryClosed) {
  EXPECT_EQ(Open("COM4"), -10);
  EXPECT_EQ(end_(0), -14);
  EXPECT_EQ(Open(), 0);
}

TEST_F(TurvalinkE2E, WarmUpFromColdToReadyAndTheThermostatRunsOnItsOwn) {
  auto warmUp = TURVALINK_BIND(library_, WarmUp);
  ASSERT_EQ(Open(), 0);
  uint8_t state = 0;
  int result = warmUp(&state);
  EXPECT_EQ(result, -30);
  EXPECT_EQ(state, 1);
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (state == 1 && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    result = warmUp(&state);
  }
  EXPECT_EQ(result, 0);
  ASSERT_EQ(state, 2);
  EXPECT_GT(emulator_.WithModel([](OpacimeterModel& m) { return m.ChamberC(); }), 90.0);
  EXPECT_EQ(emulator_.WithModel([](OpacimeterModel& m) { return m.Outputs(); }), 0x19);

  // Nobody calls the library now: the thermostat keeps resending the outputs and, on every second
  // tick, reads the channels and the status.
  emulator_.ClearRequests();
  std::set<int> commands;
  const auto waitUntil = Clock::now() + std::chrono::seconds(20);
  while (commands.count(0x80) == 0 && Clock::now() < waitUntil) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (const auto& [command, argument] : Requests()) commands.insert(command);
  }
  EXPECT_TRUE(commands.count(0x81));
  EXPECT_TRUE(commands.count(0x82));
  EXPECT_TRUE(commands.count(0x80));
  EXPECT_EQ(warmUp(&state), -13);
}

TEST_F(TurvalinkE2E, AfterAutoZeroGetMeasureReadsTheSmokeWithinOneCountOfTheLightChannel) {
  auto autoZero = TURVALINK_BIND(library_, AutoZero);
  auto getMeasure = TURVALINK_BIND(library_, GetMeasure);
  auto getOpacity = TURVALINK_BIND(library_, GetOpacity);
  ASSERT_EQ(Open(), 0);
  double v[4] = {};
  EXPECT_EQ(getMeasure(0x4E0, &v[0], &v[1], &v[2], &v[3]), -33);
  ASSERT_EQ(autoZero(), 0);
  for (double transmittance : {0.7, 0.35}) {
    emulator_.WithModel([&](OpacimeterModel& m) {
      m.Conditions().smokeTransmittance = transmittance;
      m.Conditions().rpmCount = 2345;
      return 0;
    });
    ASSERT_EQ(getMeasure(0x4E0, &v[0], &v[1], &v[2], &v[3]), 0);
    const int light = emulator_.WithModel([](OpacimeterModel& m) { return m.LightCount(); });
    double kLow = 0, kHigh = 0, nLow = 0, nHigh = 0;
    ASSERT_EQ(getOpacity(light + 1, &kLow, &nLow, nullptr, nullptr), 0);
    ASSERT_EQ(getOpacity(light - 1, &kHigh, &nHigh, nullptr, nullptr), 0);
    EXPECT_GE(v[1], kLow);
    EXPECT_LE(v[1], kHigh);
    EXPECT_GE(v[2], nLow);
    EXPECT_LE(v[2], nHigh);
    EXPECT_NEAR(v[0], 80.0, 0.3);  // engine temperature
    EXPECT_EQ(v[3], 2340.0);
  }
}

TEST_F(TurvalinkE2E, AReferenceFilterCalibrationWritesTheWordsAndTheNextOpenReadsThem) {
  auto calibrate = TURVALINK_BIND(library_, CalibrateOpa);
  auto getOpaRef = TURVALINK_BIND(library_, GetOpaRef);
  ASSERT_EQ(Open(), 0);
  uint8_t step = 0;
  ASSERT_EQ(calibrate(1.5, &step), -30);
  ASSERT_EQ(step, 1);
  emulator_.WithModel([](OpacimeterModel& m) {
    m.Conditions().referenceFilterIn = true;
    m.Conditions().referenceFilterK = 1.5;
    return 0;
  });
  ASSERT_EQ(calibrate(1.5, &step), 0);
  EXPECT_EQ(step, 2);
  const auto word = [&](int w) { return emulator_.WithModel([w](OpacimeterModel& m) { return m.Word(w); }); };
  EXPECT_EQ(word(7), (std::array<uint8_t, 4>{'+', '1', '.', '5'}));
  EXPECT_EQ(word(9), (std::array<uint8_t, 4>{'1', '.', '5', '0'}));
  EXPECT_EQ(word(11)[0], '1');
  EXPECT_EQ(word(27), (std::array<uint8_t, 4>{0, 0, 3, 0xE8}));  // saturation back

  ASSERT_EQ(end_(0), 0);
  emulator_.ClearRequests();
  ASSERT_EQ(Open(), 0);
  double k = 0;
  EXPECT_EQ(getOpaRef(&k), 0);
  EXPECT_DOUBLE_EQ(k, 1.5);
}

// The device falls silent at the control check's measuring step: the library gives it back as it
// found it (valve closed, heaters on) and the paused thermostat runs again.
TEST_F(TurvalinkE2E, AControlCheckWhoseDeviceFallsSilentGivesTheDeviceBack) {
  auto warmUp = TURVALINK_BIND(library_, WarmUp);
  auto control = TURVALINK_BIND(library_, ControlCalibrationOpa);
  const auto outputs = [&] { return emulator_.WithModel([](OpacimeterModel& m) { return m.Outputs(); }); };
  emulator_.WithModel([](OpacimeterModel& m) {
    m.SetChamberC(92);  // inside the thermostat's window, and staying there
    m.Conditions().heatRateCPerS = 0.0;
    m.Conditions().coolingPerS = 0.0;
    return 0;
  });
  ASSERT_EQ(Open(), 0);
  uint8_t state = 4;
  ASSERT_EQ(warmUp(&state), 0);  // warm at once: the thermostat runs
  ASSERT_EQ(outputs(), 0x19);
  double k = 0;
  uint8_t step = 0;
  ASSERT_EQ(control(&k, &step), -30);  // 9 s with the valve open
  ASSERT_EQ(outputs(), 0x0B);          // measuring: valve open, heaters off
  emulator_.InjectFault(OpacimeterFault::Silence, 2);  // both attempts of the analog read
  EXPECT_EQ(control(&k, &step), -18);
  EXPECT_EQ(step, 3);
  EXPECT_EQ(outputs(), 0x19);
  emulator_.ClearRequests();
  bool refreshed = false;
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (!refreshed && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const auto& [command, argument] : Requests()) refreshed = refreshed || command == 0x81;
  }
  EXPECT_TRUE(refreshed) << "the thermostat did not run again";
  EXPECT_EQ(outputs(), 0x19);
}

struct FaultCase {
  OpacimeterFault fault;
  int result;
  const char* name;
  int delayMs = 0;
  int timeoutMs = 300;
};

class FramingFault : public TurvalinkE2E, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FramingFault, RecoversByTheNextCommand) {
  auto getEnvTemp = TURVALINK_BIND(library_, GetEnvTemp);
  auto setCommTimeout = TURVALINK_BIND(library_, SetCommTimeout);
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(setCommTimeout(GetParam().timeoutMs, 2), 0);
  emulator_.InjectFault(GetParam().fault, 2, GetParam().delayMs);  // both attempts
  int code = 1;
  getEnvTemp(&code);
  EXPECT_EQ(code, GetParam().result);
  std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().delayMs * 2 + 500));  // late answers come
  const double ambient = getEnvTemp(&code);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(ambient, 20.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Faults, FramingFault,
                         ::testing::Values(FaultCase{OpacimeterFault::Silence, -18, "Silence"},
                                           FaultCase{OpacimeterFault::Refuse, -23, "Refuse"},
                                           FaultCase{OpacimeterFault::WrongEcho, -26, "WrongEcho"},
                                           FaultCase{OpacimeterFault::BadChecksum, -25, "BadChecksum"},
                                           // Junk before both answers: the second attempt reads
                                           // the first answer, which the first attempt reached.
                                           FaultCase{OpacimeterFault::Junk, 0, "Junk"},
                                           FaultCase{OpacimeterFault::Split, 0, "Split"},
                                           // A late answer still inside the retry's wait is taken by
                                           // the retry; one later than both attempts is a time-out.
                                           FaultCase{OpacimeterFault::Delay, 0, "DelayInsideTheRetry", 1500, 1000},
                                           FaultCase{OpacimeterFault::Delay, -18, "DelayBeyondBothAttempts", 1000}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Line faults that the second attempt of a command completes, and answers that are too late for
// their command, which the next command must not take.
class LineFaults : public TurvalinkE2E {
 protected:
  void SetUp() override {
    getEnvTemp_ = TURVALINK_BIND(library_, GetEnvTemp);
    ASSERT_EQ(Open(), 0);
    emulator_.ClearRequests();
  }
  void SetAmbient(double celsius) {
    emulator_.WithModel([&](OpacimeterModel& m) { m.Conditions().ambientC = celsius; });
  }
  // GetEnvTemp: its result code and the number of requests it sent. The count is taken once the
  // emulator has read them all and its answers have come (a retry can take the answer to the first
  // request before the emulator has read the second).
  std::pair<int, size_t> ReadAmbient(double* celsius) {
    const size_t before = emulator_.Requests().size();
    int code = 1;
    *celsius = getEnvTemp_(&code);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return {code, emulator_.Requests().size() - before};
  }
  decltype(::GetEnvTemp)* getEnvTemp_ = nullptr;
};

TEST_F(LineFaults, NoiseBeforeEveryAnswerIsReadOnTheSecondAttempt) {
  emulator_.InjectFault(OpacimeterFault::Junk, 100);
  for (double ambient : {20.0, 25.0, 31.0}) {
    SetAmbient(ambient);
    double read = 0;
    const auto [code, requests] = ReadAmbient(&read);
    EXPECT_EQ(code, 0) << ambient;
    EXPECT_EQ(requests, 2u) << ambient;
    EXPECT_NEAR(read, ambient, 0.1);  // never the stale answer of the command before
  }
}

TEST_F(LineFaults, AnAnswerInSlowPiecesIsReadOnTheSecondAttempt) {
  // Two bytes every 50 ms: the whole answer takes longer than one 300 ms answer time.
  emulator_.InjectFault(OpacimeterFault::Pieces, 1, 50);
  double read = 0;
  const auto start = Clock::now();
  const auto [code, requests] = ReadAmbient(&read);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(requests, 2u);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_NEAR(read, 20.0, 0.1);
}

TEST_F(LineFaults, AnAnswerThatCameTooLateIsNeverTakenByALaterCommand) {
  // Both attempts get their answers a second late, and those carry the old ambient temperature.
  emulator_.InjectFault(OpacimeterFault::Delay, 2, 1000);
  double read = 0;
  EXPECT_EQ(ReadAmbient(&read).first, -18);
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));  // both late answers are waiting
  SetAmbient(35.0);
  const auto [code, requests] = ReadAmbient(&read);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(requests, 1u);
  EXPECT_NEAR(read, 35.0, 0.1);
}

TEST_F(TurvalinkE2E, TraceFilesAppearExactlyAsTheTraceFlagsSay) {
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(end_(0), 0);
  for (const char* name : {"PROTC001.TXT", "BUFTX001.DAT", "BUFRX001.DAT"}) {
    EXPECT_FALSE(fs::exists(fs::path(library_.WorkFolder()) / name)) << name;
  }
  int flags = 1;
  ASSERT_EQ(dummy_(TURVALINK_SERVICE_ACCESS_CODE, 9, &flags), 0);
  ASSERT_EQ(Open(), 0);
  const fs::path work(library_.WorkFolder());
  EXPECT_TRUE(fs::exists(work / "PROTC001.TXT"));
  EXPECT_FALSE(fs::exists(work / "BUFTX001.DAT"));
  ASSERT_EQ(end_(0), 0);
  EXPECT_EQ(fs::file_size(work / "BUFTX001.DAT"), 32768u);
  EXPECT_EQ(fs::file_size(work / "BUFRX001.DAT"), 32768u);
  std::ifstream trace(work / "PROTC001.TXT");
  const std::string text((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Line : 0"), std::string::npos);  // the open's exit line
}

TEST_F(TurvalinkE2E, UnloadingWithThePortOpenStopsEverythingAndSendsNothing) {
  auto warmUp = TURVALINK_BIND(library_, WarmUp);
  ASSERT_EQ(Open(), 0);
  uint8_t state = 4;
  ASSERT_EQ(warmUp(&state), 0);  // the thermostat timer runs
  emulator_.ClearRequests();
  end_ = nullptr;
  EXPECT_TRUE(library_.Unload());
  const size_t atUnload = emulator_.Requests().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  EXPECT_EQ(emulator_.Requests().size(), atUnload);  // no thread left to send anything
  for (const auto& request : emulator_.Requests()) EXPECT_NE(request[0], 0x81);
  // The port was released: a fresh load opens it again.
  library_.Load();
  init_ = TURVALINK_BIND(library_, InitSmokeMeter);
  end_ = TURVALINK_BIND(library_, EndSmokeMeter);
  EXPECT_EQ(Open(), 0);
}

// The exported names: exactly the 74 of the header; no dependency on another deliverable or Qt.
TEST(TurvalinkBinary, ExportsExactlyTheHeadersFunctionsAndLinksNoOtherDeliverable) {
  const std::string library = std::string(FUMETRA_STAGE_DIR) + "/bin/library_opa/Turvalink_2.so";
  const auto run = [](const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    if (pipe != nullptr) ::pclose(pipe);
    return out;
  };
  std::set<std::string> exported;
  const std::string symbols = run("nm -D --defined-only " + library);
  std::regex line("[0-9a-f]+ [A-Za-z] ([A-Za-z0-9_]+)");
  for (auto it = std::sregex_iterator(symbols.begin(), symbols.end(), line); it != std::sregex_iterator(); ++it) {
    exported.insert((*it)[1]);
  }
  std::ifstream header(std::string(FUMETRA_SOURCE_DIR) + "/smokemeter/exports/turvalink_api.h");
  const std::string text((std::istreambuf_iterator<char>(header)), std::istreambuf_iterator<char>());
  std::set<std::string> declared;
  std::regex declaration("TURVALINK_API [A-Za-z_0-9]+ ([A-Za-z0-9]+)\\(");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it) {
    declared.insert((*it)[1]);
  }
  EXPECT_EQ(declared.size(), 74u);
  EXPECT_EQ(exported, declared);
  for (const char* name : {"InitSmokeMeter", "EndSmokeMeter", "ResetSmokeMeter", "WarmUp", "AutoZero", "GetFan",
                           "GetMeasure", "CalibrateOpa"}) {
    EXPECT_TRUE(exported.count(name)) << name;
  }
  const std::string dynamic = run("readelf -d " + library);
  std::regex needed("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]");
  const std::set<std::string> allowed = {"libstdc++.so.6", "libm.so.6", "libgcc_s.so.1", "libc.so.6",
                                         "libasan.so.8", "libubsan.so.1"};
  int count = 0;
  for (auto it = std::sregex_iterator(dynamic.begin(), dynamic.end(), needed); it != std::sregex_iterator(); ++it, ++count) {
    EXPECT_TRUE(allowed.count((*it)[1])) << (*it)[1];
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace turvalink::e2e

// The opacimeter driver end to end: the libraries loaded from an installation folder (the staged
// Turvalink_2.so and, where a case says so, a stand-in for Turvalink_1), the opacimeter emulator
// on a pseudo-terminal behind COM3, every other port absent; real clock.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "log/log.h"
#include "opacimeter/opacimeter_emulator.h"
#include "opacimetro/opacimetro.h"
#include "support/temp_tree.h"
#include "turvalink_api.h"

namespace fumetra::testing {
namespace {

namespace fs = std::filesystem;
using fumetra::domain::T_TipoMsg;
using fumetra::domain::TResultado;
using fumetra::services::TLog;
using fumetra::services::opacimetro::AmbienteDaInstalacao;
using fumetra::services::opacimetro::OpaAmbiente;
using fumetra::services::opacimetro::TEquipSel;
using fumetra::services::opacimetro::TOpacimetro;
using fumetra::tools::OpacimeterEmulator;
using fumetra::tools::OpacimeterModel;
using Clock = std::chrono::steady_clock;

// Fixture for the cases below, each of which calls Instala once before it uses `opa`. The driver
// keeps a pointer to `log` and reaches the emulator through its device path, so both are declared
// before `opa` and outlive it.
class OpacimetroE2E : public ::testing::Test {
 protected:
  // Installs Turvalink_2 (and the Turvalink_1 stand-in when asked) and creates the driver.
  void Instala(bool comTurvalink1) {
    // The folders come first because copy_file does not create them. It also throws when the
    // target exists, so a second Instala in one test would fail here.
    fs::create_directories(dir / "bin/library_opa");
    fs::copy_file(std::string(FUMETRA_STAGE_DIR) + "/bin/library_opa/Turvalink_2.so", dir / "bin/library_opa/Turvalink_2.so");
    if (comTurvalink1) fs::copy_file(FAKE_TURVALINK1, dir / "bin/library_opa/Turvalink_1.so");
    std::string portas = "[Portas]\r\n";
    // Every port the search can try gets a line. COM3 leads to the emulator's device, while COM1,
    // for example, leads to `ausente1` in the temporary folder, which nobody creates, so opening
    // it fails.
    for (int n = 1; n <= TOpacimetro::kUltimaPorta; ++n) {
      portas += "COM" + std::to_string(n) + "=" + (n == 3 ? emulator.DevicePath() : dir / ("ausente" + std::to_string(n))) + "\r\n";
    }
    WriteText(dir / "data/conf/portas.ini", portas);
    log.SetArquivoLog(dir / "Log/log.ini");
    // The libraries and portas.ini must be in place by now, since the environment is built from
    // this folder.
    OpaAmbiente ambiente = AmbienteDaInstalacao(dir.Path());
    ambiente.log = &log;
    opa = std::make_unique<TOpacimetro>(0, std::move(ambiente));
    opa->OnAquecimento = [this](bool s) { eventos.push_back(s ? "Aquecimento 1" : "Aquecimento 0"); };
    opa->OnAutoZero = [this](bool s) { eventos.push_back(s ? "AutoZero 1" : "AutoZero 0"); };
    opa->OnLeitura = [this] { eventos.push_back("Leitura"); };
  }
  ~OpacimetroE2E() override {
    // The connection is ended here, while all fields are still alive: the event handlers write
    // into `eventos`, which is destroyed before `opa`.
    if (opa && opa->Ligado()) opa->FinalizaOpacimetro();
    ::unsetenv("FAKE_TURVALINK1_PORT");
  }

  // The stand-in's journal of calls.
  std::string DiarioTurvalink1() const {
    // RTLD_NOLOAD gives a handle only if the driver already has the library in the process, so the
    // check cannot load it by itself. A handle obtained this way still counts as a reference and
    // has to be closed.
    void* handle = ::dlopen((dir / "bin/library_opa/Turvalink_1.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return "(not loaded)";
    auto journal = reinterpret_cast<const char* (*)()>(::dlsym(handle, "FakeTurvalink1Journal"));
    // The text is copied into a string before dlclose, because the journal belongs to the library.
    std::string text = journal != nullptr ? journal() : "(no journal)";
    ::dlclose(handle);
    return text;
  }

  // GetOpacity of the loaded Turvalink_2 for a light level: (k, N).
  std::pair<double, double> Opacidade(int luz) const {
    // This asks the same loaded library that the driver uses, so the driver must still exist when
    // it is called.
    void* handle = ::dlopen((dir / "bin/library_opa/Turvalink_2.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr);
    auto getOpacity = reinterpret_cast<decltype(&::GetOpacity)>(::dlsym(handle, "GetOpacity"));
    double k = 0, n = 0;
    EXPECT_EQ(getOpacity(luz, &k, &n, nullptr, nullptr), 0);
    ::dlclose(handle);
    return {k, n};
  }

  // Runs `f` on the emulator's model and hands back its result. Callers that only set conditions
  // return 0.
  template <typename F>
  auto Modelo(F f) {
    return emulator.WithModel(f);
  }

  OpacimeterEmulator emulator;
  TempDir dir;
  TLog log;
  std::unique_ptr<TOpacimetro> opa;
  std::vector<std::string> eventos;
};

TEST_F(OpacimetroE2E, FindsTheOpacimeterOnItsPortAndClosesItAgainWhenAsked) {
  Instala(false);  // no Turvalink_1 file: skipped
  const auto inicio = Clock::now();
  ASSERT_EQ(opa->IdentificaOpacimetro(true), TResultado::tErrNone);
  // The clock is real, so this bounds the time spent on two absent ports and the opening of COM3.
  EXPECT_LT(Clock::now() - inicio, std::chrono::seconds(20));
  EXPECT_EQ(opa->Porta(), "COM3");
  EXPECT_EQ(opa->Equipamento(), "Nevoa2");
  EXPECT_EQ(opa->EquipSel(), TEquipSel::Nevoa2);
  ASSERT_FALSE(emulator.Requests().empty());
  EXPECT_EQ(emulator.Requests().back(), (std::vector<uint8_t>{0x81, 0x01}));  // closed: outputs off
  // Closed for real: a new search opens COM3 again (an open library would answer on COM1).
  ASSERT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
  EXPECT_EQ(opa->Porta(), "COM3");
}

TEST_F(OpacimetroE2E, TheFirstLibraryIsAskedFirstOnEachPortWithAShortString) {
  ::setenv("FAKE_TURVALINK1_PORT", "COM3", 1);
  Instala(true);
  ASSERT_EQ(opa->IdentificaOpacimetro(true), TResultado::tErrNone);
  EXPECT_EQ(opa->Equipamento(), "Nevoa1");
  EXPECT_EQ(opa->Porta(), "COM3");
  // The port names arrive whole, without a length byte or trailing characters. `End 50` comes from
  // the request to close after the search.
  EXPECT_EQ(DiarioTurvalink1(), "Init COM1;Init COM2;Init COM3;End 50;");
  EXPECT_TRUE(emulator.Requests().empty());  // Turvalink_2 never reached the emulator's port
  // Without an answer from the first library the second one finds the emulator.
  ::unsetenv("FAKE_TURVALINK1_PORT");
  // The same driver searches again, so the earlier choice of Nevoa1 must not stick.
  ASSERT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
  EXPECT_EQ(opa->Equipamento(), "Nevoa2");
  EXPECT_EQ(opa->Porta(), "COM3");
}

TEST_F(OpacimetroE2E, NothingConnectedEndsWithATimeOut) {
  Instala(true);
  emulator.InjectFault(fumetra::tools::OpacimeterFault::Silence, 1000);
  bool timeOut = false;
  opa->SetTimeOut([&] { timeOut = true; });
  EXPECT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrTimeOut);
  EXPECT_TRUE(timeOut);
  EXPECT_FALSE(opa->Ligado());
}

TEST_F(OpacimetroE2E, WaitsForTheWarmUpZeroesAndReadsTheSmoke) {
  Instala(false);
  // Sets the light that passes the smoke, where 1.0 is clean air and lower values are darker,
  // together with a fixed engine speed count.
  const auto fumaca = [this](double transmitancia) {
    Modelo([transmitancia](OpacimeterModel& m) {
      m.Conditions().smokeTransmittance = transmitancia;
      m.Conditions().rpmCount = 2345;
      return 0;
    });
  };
  ASSERT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
  EXPECT_EQ(opa->VerificaAquecimento(), TResultado::tResAquecido);
  // The emulator starts cold, so the wait reports heating once and then its end.
  EXPECT_EQ(eventos, (std::vector<std::string>{"Aquecimento 1", "Aquecimento 0"}));
  EXPECT_GT(Modelo([](OpacimeterModel& m) { return m.ChamberC(); }), 90.0);

  eventos.clear();
  fumaca(1.0);
  ASSERT_EQ(opa->ObterValores(), TResultado::tErrNone);  // the first reading zeroes first, in clean air
  // Two waits show up here, one of the reading and one of the auto-zero inside it. Both find a
  // warm instrument and report only the end.
  EXPECT_EQ(eventos, (std::vector<std::string>{"Aquecimento 0", "Aquecimento 0", "AutoZero 1", "AutoZero 0", "Leitura"}));
  // A reference, so the later readings show through `m` without asking for it again.
  const auto& m = opa->Medicoes();
  EXPECT_NEAR(m.Opacidade_Porc, 0.0, 0.5);
  EXPECT_NEAR(m.Temperatura_Motor, 80.0, 0.5);
  // The model's count of 2345 is read as 2340: the last digit does not survive the way to the
  // driver.
  EXPECT_EQ(m.Rotacao, 2340.0);

  fumaca(0.5);
  ASSERT_EQ(opa->ObterValores(), TResultado::tErrNone);
  // k and N as the library computes them from the emulator's light, within one count.
  const int luz = Modelo([](OpacimeterModel& mo) { return mo.LightCount(); });
  // More light means less smoke, so one count more gives the lower bounds and one count less the
  // upper ones.
  const auto [kBaixo, nBaixo] = Opacidade(luz + 1);
  const auto [kAlto, nAlto] = Opacidade(luz - 1);
  // Guards the range checks: without visible smoke they could pass on values near zero.
  EXPECT_GT(nBaixo, 10.0);
  EXPECT_GE(m.Opacidade_Inst, kBaixo);
  EXPECT_LE(m.Opacidade_Inst, kAlto);
  EXPECT_GE(m.Opacidade_Porc, nBaixo);
  EXPECT_LE(m.Opacidade_Porc, nAlto);

  fumaca(0.2);
  ASSERT_EQ(opa->ObterValoresPico(), TResultado::tErrNone);
  // Only the peak was read under the darker smoke. The plain values still come from the
  // transmittance of 0.5, so the peaks must exceed them.
  EXPECT_GT(m.Opacidade_PorcPico, m.Opacidade_Porc);
  EXPECT_GT(m.Opacidade_InstPico, m.Opacidade_Inst);
  EXPECT_GT(m.RotacaoPico, 0.0);

  opa->FinalizaOpacimetro();
  ASSERT_FALSE(emulator.Requests().empty());
  EXPECT_EQ(emulator.Requests().back(), (std::vector<uint8_t>{0x81, 0x01}));
  // Ending the connection makes a new zero due before the next reading.
  EXPECT_TRUE(opa->Status().Zero);
}

TEST_F(OpacimetroE2E, AQueryAfterTheConnectionEndedFindsTheOpacimeterAgain) {
  Instala(false);
  ASSERT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
  opa->FinalizaOpacimetro();
  ASSERT_FALSE(opa->Ligado());
  // Starts false, so the true below has to come from the repeated query.
  bool aquecendo = false;
  EXPECT_EQ(opa->EmAquecimento(aquecendo), TResultado::tErrNone);  // -14, a new search, asked again
  EXPECT_TRUE(aquecendo);
  EXPECT_TRUE(opa->Ligado());
  EXPECT_EQ(opa->Porta(), "COM3");
  // The first, failed answer stays in the log although the caller receives success.
  EXPECT_NE(ReadText(dir / "Log/log.ini").find("CodError:=18"), std::string::npos);
}

TEST_F(OpacimetroE2E, ACalibrationWithTheReferenceFilterStoresItsCoefficient) {
  Instala(false);
  ASSERT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
  std::vector<std::string> mensagens;
  // The handler plays the operator: the filter is in the beam only while the driver asks for it,
  // and any other message takes it out again.
  opa->OnMsg = [&](const std::string& msg, T_TipoMsg) {
    mensagens.push_back(msg);
    Modelo([&](OpacimeterModel& m) {
      m.Conditions().referenceFilterK = 1.5;
      m.Conditions().referenceFilterIn = msg == "msgSolicitaFiltroReferencia";
      return 0;
    });
    return 1u;
  };
  EXPECT_EQ(opa->CalibrateOpa(1.5), TResultado::tErrNone);
  EXPECT_EQ(mensagens, (std::vector<std::string>{"msgInfoCalibração", "msgSolicitaFiltroReferencia",
                                                 "msgRetireFiltroReferencia"}));
  // The coefficient 1.5 is stored as the four characters `1.50`.
  EXPECT_EQ(Modelo([](OpacimeterModel& m) { return m.Word(9); }), (std::array<uint8_t, 4>{'1', '.', '5', '0'}));
  EXPECT_FALSE(opa->Status().Zero);  // zeroed after the calibration
}

}  // namespace
}  // namespace fumetra::testing

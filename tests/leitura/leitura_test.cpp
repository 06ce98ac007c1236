// The readings facade: its two derived values as tables, and the facade over a gas-analyser driver
// on a scripted line and an opacimeter driver over in-process libraries, on the fake runtime.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "config/conf_geral.h"
#include "fake_bench_line.h"
#include "fake_biblioteca.h"
#include "k7/equipamento_k7.h"
#include "leitura/leitura.h"
#include "leitura/valores_leitura.h"
#include "log/log.h"
#include "opacimetro/opacimetro.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::testing {
namespace {

using fumetra::domain::TEquipamento;
using fumetra::domain::TResultado;
using fumetra::services::k7::TEquipamentoK7;
using fumetra::services::leitura::RpmComFator;
using fumetra::services::leitura::TempPlausivel;
using fumetra::services::leitura::TInstrumentosLeitura;
using fumetra::services::leitura::TLeitura;
using fumetra::services::opacimetro::OpaAmbiente;
using fumetra::services::opacimetro::TOpacimetro;

TEST(ValoresLeitura, EngineSpeedTimesTheFactorRoundsHalvesToEven) {
  // 835 x 1.5 is 1252.5 and goes down to 1252, while 837 x 1.5 is 1255.5 and goes up to 1256: a
  // half goes to the even neighbour. Negative and NaN speeds give 0, and a product beyond 32 bits
  // stops at the largest value.
  const struct {
    double rpm, fator;
    uint32_t esperado;
  } casos[] = {
      {1234, 2, 2468}, {835, 1.5, 1252}, {837, 1.5, 1256}, {820, 1, 820}, {0, 8, 0}, {-40, 1, 0},
      {std::nan(""), 1, 0}, {1e12, 8, std::numeric_limits<uint32_t>::max()}, {2340.4, 1, 2340},
  };
  for (const auto& c : casos) EXPECT_EQ(RpmComFator(c.rpm, c.fator), c.esperado) << c.rpm << " x " << c.fator;
}

TEST(ValoresLeitura, TheTemperatureIsKeptPlausible) {
  // Rounding comes first, then the limits: 999.6 becomes 1000 and is discarded as 0, while 999 is
  // still capped to 120. Negative values and NaN also give 0.
  const struct {
    double temperatura;
    uint32_t esperado;
  } casos[] = {
      {85, 85}, {150, 120}, {120, 120}, {121, 120}, {999, 120}, {1000, 0}, {65535, 0},
      {-3, 0}, {-0.4, 0}, {84.5, 84}, {85.5, 86}, {999.6, 0}, {std::nan(""), 0},
  };
  for (const auto& c : casos) EXPECT_EQ(TempPlausivel(c.temperatura), c.esperado) << c.temperatura;
}

// Holds both real drivers on fake transports and builds the facade over them through replaceable
// functions. A test picks the instrument by changing the equipamento field.
class Leitura : public ::testing::Test {
 protected:
  Leitura() {
    log.SetArquivoLog(dir / "Log/log.ini");
    NovoK7();
    OpaAmbiente ambiente;
    auto n2 = std::make_unique<FakeBiblioteca>("N2", diario);
    // The plain pointer is taken before ownership moves into the driver, so the library can still
    // be scripted. It is valid as long as opa lives.
    nevoa2 = n2.get();
    ambiente.nevoa2 = std::move(n2);
    ambiente.nevoa1 = std::make_unique<FakeBiblioteca>("N1", diario, false);
    ambiente.log = &log;
    opa = std::make_unique<TOpacimetro>(0, std::move(ambiente));
    // COM2 is the one port that answers with success, so identification has to end there.
    nevoa2->inicia = [](const std::string& porta) { return porta == "COM2" ? 0 : -10; };
    // The mask decides which values are filled in: the reading gives temperature, opacity,
    // percentage and speed, the rotation mask gives speed alone, and the peak mask gives the peak
    // values. The others are left as passed.
    nevoa2->medicao = [](int32_t mascara, double& v1, double& v2, double& v3, double& v4) {
      if (mascara == TOpacimetro::kMascaraLeitura) v1 = -3, v2 = 1.25, v3 = 41.5, v4 = 790;
      if (mascara == TOpacimetro::kMascaraRotacao) v1 = 835;
      if (mascara == TOpacimetro::kMascaraPico) v1 = 2.5, v2 = 66.0, v3 = 4100;
      return 0;
    };
  }
  // Handlers set by a test may refer to its local variables, which are gone by now, so they are
  // cleared before the driver is destroyed. The driver itself may already have been freed through
  // the facade.
  ~Leitura() override {
    if (k7) {
      k7->OnLeitura = nullptr;
      k7->OnCount = nullptr;
    }
  }

  // Gives each new driver the same bench line and log, so a replacement meets the same bench but
  // starts with default settings.
  void NovoK7() {
    fumetra::services::k7::K7Ambiente ambiente{line.Factory(), nullptr, &log};
    k7 = std::make_unique<TEquipamentoK7>(std::move(ambiente));
  }

  // The functions read the fixture's fields when called, so changing equipamento after the facade
  // is built takes effect at once. The k7 function makes a driver if none exists, as a singleton
  // would, and liberaK7 counts how often it is freed.
  std::unique_ptr<TLeitura> Facade() {
    TInstrumentosLeitura instrumentos;
    instrumentos.k7 = [this]() -> TEquipamentoK7& {
      if (!k7) NovoK7();
      return *k7;
    };
    instrumentos.liberaK7 = [this] {
      ++liberacoes;
      k7.reset();
    };
    instrumentos.opacimetro = [this]() -> TOpacimetro& { return *opa; };
    instrumentos.equipamento = [this] { return equipamento; };
    return std::make_unique<TLeitura>(std::move(instrumentos));
  }

  // Both instruments hold a reading.
  void Mede() {
    // Fills both drivers whichever one is configured, so a zero from the facade shows that it
    // chose not to pass a value on. The journals are emptied at the end so that later checks see
    // just the facade's own traffic.
    ASSERT_EQ(k7->GetData(), TResultado::tErrNone);
    ASSERT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
    ASSERT_EQ(opa->ObterValores(), TResultado::tErrNone);
    ASSERT_EQ(opa->ObterValoresPico(), TResultado::tErrNone);
    diario->clear();
    line.ClearSent();
  }

  // Members are destroyed in reverse order, so the runtime, log and line, declared before the
  // drivers that use them, outlive them.
  FakeRuntime runtime;
  TempDir dir;
  fumetra::services::TLog log;
  FakeBenchLine line;  // gases 120 ppm, 0.5 %, 14.8 %, 20.93 %; 820 rpm; 85 °C
  std::unique_ptr<TEquipamentoK7> k7;
  std::shared_ptr<Diario> diario = std::make_shared<Diario>();
  FakeBiblioteca* nevoa2 = nullptr;
  std::unique_ptr<TOpacimetro> opa;
  TEquipamento equipamento = TEquipamento::eqK7;
  int liberacoes = 0;
};

TEST_F(Leitura, TheGasAnalyserConfiguredGivesItsGasesSpeedAndTemperature) {
  Mede();
  auto leitura = Facade();
  EXPECT_EQ(leitura->FatorRPM(), 1.0);
  EXPECT_EQ(leitura->HC(), 120);
  EXPECT_DOUBLE_EQ(leitura->CO(), 0.5);
  EXPECT_DOUBLE_EQ(leitura->CO2(), 14.8);
  EXPECT_DOUBLE_EQ(leitura->O2(), 20.93);
  EXPECT_EQ(leitura->NOx(), 0);
  EXPECT_EQ(leitura->Temp(), 85u);
  leitura->SetFatorRpm(2);
  // 820 rpm times 2. The two zeros below hold although the opacimeter has readings of its own.
  EXPECT_EQ(leitura->RpmCalc(), 1640u);
  EXPECT_EQ(leitura->Opac_Inst(), 0);
  EXPECT_EQ(leitura->Opac_PorcPico(), 0);
  EXPECT_EQ(leitura->EquipamentoK7(), k7.get());
  EXPECT_EQ(leitura->Opacimetro(), nullptr);
}

TEST_F(Leitura, TheOpacimeterConfiguredGivesItsOpacityAndNoGases) {
  Mede();
  equipamento = TEquipamento::eqOpacimetro;
  auto leitura = Facade();
  EXPECT_EQ(leitura->HC(), 0);  // whatever the analyser last measured
  EXPECT_EQ(leitura->CO2(), 0);
  EXPECT_EQ(leitura->Opac_Inst(), 1.25);
  EXPECT_EQ(leitura->Opac_Porc(), 41.5);
  EXPECT_EQ(leitura->Opac_InstPico(), 2.5);
  EXPECT_EQ(leitura->Opac_PorcPico(), 66.0);
  leitura->SetFatorRpm(1.5);
  EXPECT_EQ(leitura->RpmCalc(), 1252u);  // 835 x 1.5 = 1252.5
  EXPECT_EQ(leitura->Temp(), 0u);        // -3 °C is not plausible
  EXPECT_EQ(leitura->Opacimetro(), opa.get());
  EXPECT_EQ(leitura->EquipamentoK7(), nullptr);
}

TEST_F(Leitura, WithNoInstrumentEverythingIsZeroAndNothingIsInterrupted) {
  Mede();
  equipamento = TEquipamento::eqNil;
  auto leitura = Facade();
  EXPECT_EQ(leitura->HC(), 0);
  EXPECT_EQ(leitura->Opac_Inst(), 0);
  EXPECT_EQ(leitura->RpmCalc(), 0u);
  EXPECT_EQ(leitura->Temp(), 0u);
  // With no instrument this succeeds without sending anything to the bench or calling the library.
  EXPECT_EQ(leitura->InterromperLeitura(), TResultado::tErrNone);
  EXPECT_TRUE(line.Sent().empty());
  EXPECT_TRUE(diario->empty());
}

TEST_F(Leitura, InterruptingSwitchesTheAnalysersOutputsOffOrEndsTheOpacimetersConnection) {
  Mede();
  auto leitura = Facade();
  EXPECT_EQ(leitura->InterromperLeitura(), TResultado::tErrNone);
  // A single frame goes to the analyser, and its routine is no longer running afterwards. The
  // opacimeter is untouched until the equipment changes.
  ASSERT_EQ(line.Sent().size(), 1u);
  EXPECT_FALSE(k7->Loop());
  equipamento = TEquipamento::eqOpacimetro;
  EXPECT_EQ(leitura->InterromperLeitura(), TResultado::tErrNone);
  EXPECT_EQ(*diario, (Diario{"N2 End 50"}));
  EXPECT_FALSE(opa->Ligado());
}

TEST_F(Leitura, AtualizaEventosHandsTheAssignedHandlersToBothDrivers) {
  std::vector<std::string> vistos;
  opa->OnAutoZero = [&](bool) { vistos.push_back("opa's own AutoZero"); };
  auto leitura = Facade();
  leitura->OnLeitura = [&] { vistos.push_back("Leitura"); };
  leitura->OnCount = [&](uint32_t, fumetra::domain::TModoCount) { vistos.push_back("Count"); };
  leitura->OnInterrompido = [&] { vistos.push_back("Interrompido"); };
  // Handlers assigned to the facade reach the drivers through this call, so it must come after the
  // assignments. Just those that are set are handed on.
  leitura->AtualizaEventos();
  k7->OnLeitura();
  opa->OnLeitura();
  k7->OnCount(5, fumetra::domain::TModoCount::mdPorcent);
  opa->OnCount(5, fumetra::domain::TModoCount::mdTimeMile);
  // Cancelling the opacimeter is what raises its OnInterrompido, which now leads to the facade's
  // handler.
  opa->Cancela();
  opa->OnAutoZero(true);  // not assigned in the facade: left as it was
  EXPECT_EQ(vistos, (std::vector<std::string>{"Leitura", "Leitura", "Count", "Count", "Interrompido",
                                              "opa's own AutoZero"}));
  EXPECT_FALSE(k7->OnAutoZero);
}

TEST_F(Leitura, FreeingTheFacadeFreesTheAnalysersDriverAndANewFacadeMakesANewOne) {
  auto leitura = Facade();
  k7->SetTentativasEnvio(5);
  leitura.reset();
  EXPECT_EQ(liberacoes, 1);
  EXPECT_EQ(k7, nullptr);
  // The driver exists as soon as the facade is built, before any value is read, so the facade asks
  // for it on construction.
  leitura = Facade();
  ASSERT_NE(k7, nullptr);
  EXPECT_EQ(k7->TentativasEnvio(), 3);
  // The new driver finds the bench's port again at its first exchange.
  EXPECT_EQ(k7->GetData(), TResultado::tErrNone);
  EXPECT_EQ(k7->PortaEquipamento().empty(), false);
}

TEST(LeituraEstacao, TheStationsFacadeFreesTheAnalysersSingletonAndKeepsTheOpacimeter) {
  FakeRuntime runtime;
  TempDir dir;
  fumetra::config::TConfGeral::GI().SetDirInstalacao(dir.Path());
  auto leitura = std::make_unique<TLeitura>();
  TEquipamentoK7::GI().SetTentativasEnvio(5);
  TOpacimetro* opacimetro = &TOpacimetro::GI();
  // Marks the opacimeter as the 5 attempts mark the analyser. After the facade is remade the
  // analyser is back at 3, but this flag is still set.
  opacimetro->SetDebug(true);
  leitura.reset();
  leitura = std::make_unique<TLeitura>();
  EXPECT_EQ(TEquipamentoK7::GI().TentativasEnvio(), 3);
  EXPECT_EQ(&TOpacimetro::GI(), opacimetro);
  EXPECT_TRUE(TOpacimetro::GI().Debug());
  leitura.reset();
  // Removes the opacimeter kept by the facade, while the fake runtime is still alive, so its debug
  // setting does not carry over to other tests.
  TOpacimetro::DefineGI(nullptr);
}

}  // namespace
}  // namespace fumetra::testing

// Engine-speed supervision: the idle window around the registered idle, the allowance of
// unstable readings, the idle spread and stability, the failure texts and the deceleration timer.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rpm/janelas_rotacao.h"
#include "records/rpm.h"
#include "rpm/supervisao_rpm.h"
#include "support/fake_runtime.h"

namespace fumetra::normframework {
namespace {

using enum TResultadoLocal;
constexpr auto tolCalculada = TTipoToleranciaML::tolCalculada;
constexpr auto tolAdicional = TTipoToleranciaML::tolAdicional;

// The first two numbers of a case are the limits' own window, the next two the lower and upper
// tolerance around the registered idle. With 850 and 100 each way the result is 750 to 950, but
// tolerances of 300 would give 550 to 1150 and are cut back to 600 and 1000. A tolerance of 0
// leaves that side at the limits' edge instead of narrowing it to the idle itself.
TEST(JanelaML, FollowsTheRegisteredIdle) {
  struct Case {
    const char* name;
    LimitesML limites;
    uint32_t registrado;
    JanelaRotacao expected;
  };
  // A registered idle of 50 gives Min 600 and Max 150, an inverted window that no speed can
  // satisfy. The additional type ignores the idle while the limits close the window at 1050, and
  // computes around it when their upper edge is 7000.
  const Case cases[] = {
      {"no idle registered", {600, 1000, 100, 100, tolCalculada}, 0, {600, 1000}},
      {"calculated tolerance", {600, 1000, 100, 100, tolCalculada}, 850, {750, 950}},
      {"kept inside the limits' window", {600, 1000, 300, 300, tolCalculada}, 850, {600, 1000}},
      {"registered idle below the tolerance", {600, 1000, 100, 100, tolCalculada}, 50, {600, 150}},
      {"no lower tolerance", {600, 1000, 0, 100, tolCalculada}, 850, {600, 950}},
      {"no upper tolerance", {600, 1000, 100, 0, tolCalculada}, 850, {750, 1000}},
      {"additional tolerance, closed window", {500, 1050, 100, 50, tolAdicional}, 850, {500, 1050}},
      {"additional tolerance, open window follows the idle", {600, 7000, 100, 100, tolAdicional}, 850, {750, 950}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JanelaMLMin(c.limites, c.registrado), c.expected.Min) << c.name;
    EXPECT_EQ(JanelaMLMax(c.limites, c.registrado), c.expected.Max) << c.name;
  }
}

// Unsigned arithmetic would turn 80 - 100 into a huge speed and 4294967000 + 1000 into 704. The
// subtraction therefore stops at the floor given as third argument, and the sum at the largest
// 32-bit value. JanelaCorte takes its second argument as lower edge only when the first is 0; a
// first argument of 50 gives 0 to 150, not 650.
TEST(JanelaML, TolerancesNeverWrap) {
  EXPECT_EQ(SubtraiTolerancia(80, 100, 0), 0u);
  EXPECT_EQ(SubtraiTolerancia(80, 100, 1), 1u);
  EXPECT_EQ(SubtraiTolerancia(800, 100, 1), 700u);
  EXPECT_EQ(SomaTolerancia(4294967000u, 1000), 4294967295u);
  EXPECT_EQ(JanelaCorte(0, 650, 100, 100), (JanelaRotacao{650, 7000}));
  EXPECT_EQ(JanelaCorte(50, 650, 100, 100), (JanelaRotacao{0, 150}));
}

// Feeds a sequence of states through the allowance: 'g' good, 'b' bad (out of window).
struct Step {
  TResultadoLocal resultado;
  // False for a bad sample that still draws on the allowance, even the one already reported as
  // rpmFora.
  bool valida;
  bool conta;
};
std::vector<Step> Feed(uint32_t limite, const std::string& samples) {
  // The counter starts full and is carried from sample to sample, so each result depends on the
  // ones before it.
  uint32_t contador = limite;
  std::vector<Step> out;
  for (char s : samples) {
    const auto d = AplicaTolerancia(s == 'g' ? rpmOk : rpmFora, contador, limite);
    out.push_back({d.Resultado, d.Valida, d.Conta});
  }
  return out;
}

TEST(Tolerancia, AbsorbsTheFirstBadSamplesAndRefillsOnAGoodOne) {
  const auto three = Feed(3, "bbbb");
  EXPECT_EQ(three[0].resultado, rpmOk);
  EXPECT_FALSE(three[0].valida);
  EXPECT_EQ(three[1].resultado, rpmOk);
  EXPECT_FALSE(three[1].conta);
  EXPECT_EQ(three[2].resultado, rpmFora);  // the third one counts
  EXPECT_FALSE(three[2].valida);
  EXPECT_TRUE(three[2].conta);
  EXPECT_EQ(three[3].resultado, rpmFora);  // spent: every further bad sample counts
  EXPECT_TRUE(three[3].valida);

  // Two bad samples leave one unit of the allowance and the good one restores all three, so
  // rpmFora returns only at the third bad sample after it. Without the refill, index 3 would
  // already be rpmFora.
  const auto refilled = Feed(3, "bbgbbb");
  EXPECT_EQ(refilled[2].resultado, rpmOk);
  EXPECT_TRUE(refilled[2].valida);
  EXPECT_EQ(refilled[3].resultado, rpmOk);
  EXPECT_EQ(refilled[4].resultado, rpmOk);
  EXPECT_EQ(refilled[5].resultado, rpmFora);

  const auto none = Feed(0, "b");
  EXPECT_EQ(none[0].resultado, rpmFora);  // with no allowance the first one counts
  EXPECT_TRUE(none[0].valida);
  EXPECT_TRUE(none[0].conta);

  // An allowance of 1 reports the first bad sample just as 0 does; the difference is that valida
  // is still false here.
  const auto one = Feed(1, "b");
  EXPECT_EQ(one[0].resultado, rpmFora);
  EXPECT_FALSE(one[0].valida);
}

// A sample is accepted if the range widened by it spans no more than variacao: 850 - 760 is 90 and
// passes, 850 - 740 is 110 and fails, and exactly 100 (900 - 800) still passes. A refused sample
// must leave both ends untouched, or one outlier would widen the range for later samples. A
// variacao of 0 switches the check off.
TEST(FaixaRpmLida, LimitsTheIdleSpread) {
  struct Case {
    uint32_t min, max, variacao, sample;
    bool ok;
    uint32_t newMin, newMax;
  };
  const Case cases[] = {
      {800, 850, 100, 820, true, 800, 850},
      {800, 850, 100, 760, true, 760, 850},
      {800, 850, 100, 740, false, 800, 850},
      {800, 850, 100, 900, true, 800, 900},
      {800, 850, 100, 901, false, 800, 850},
      {800, 850, 0, 5000, true, 800, 5000},
      // Nothing captured yet: no spread to judge, whatever the sample, and none is started.
      {0, 0, 100, 850, true, 0, 0},
      {0, 0, 100, 50, true, 0, 0},
      // A captured speed starts the spread: the same sample is then judged.
      {700, 700, 100, 850, false, 700, 700},
  };
  for (const auto& c : cases) {
    uint32_t mn = c.min, mx = c.max;
    EXPECT_EQ(AtualizaFaixaRpmLida(c.sample, mn, mx, c.variacao), c.ok) << c.sample;
    EXPECT_EQ(mn, c.newMin) << c.sample;
    EXPECT_EQ(mx, c.newMax) << c.sample;
  }
}

// Window edges are inclusive. At idle the window is judged before the spread: 901 breaks both and
// gives rpmFora, while 890 is inside 700 to 900 but 140 above the lowest reading of 750, hence
// rpmInstavel. The other two speeds ignore the idle spread, otherwise 2800 could not pass.
TEST(Classificacao, ChecksTheWindowOfEachSpeed) {
  const JanelasVerificacao j{{700, 900}, {2200, 2800}, {3000, 3500}};
  struct Case {
    uint32_t rpm;
    TTipoRotacao tipo;
    TResultadoLocal expected;
  };
  const Case cases[] = {
      {5000, TTipoRotacao::rNil, rpmOk},     {700, TTipoRotacao::rML, rpmOk},
      {699, TTipoRotacao::rML, rpmFora},     {901, TTipoRotacao::rML, rpmFora},
      {890, TTipoRotacao::rML, rpmInstavel}, {2800, TTipoRotacao::rMA, rpmOk},
      {2801, TTipoRotacao::rMA, rpmFora},    {3000, TTipoRotacao::rCorte, rpmOk},
      {2999, TTipoRotacao::rCorte, rpmFora},
  };
  for (const auto& c : cases) {
    // Set anew for each case, so that no case is judged against a range moved by an earlier one.
    uint32_t mn = 750, mx = 760;
    EXPECT_EQ(ClassificaAmostra(c.rpm, c.tipo, j, mn, mx, 100), c.expected) << c.rpm;
  }
}

TEST(EstavelEmML, SettlesAfterSixSamplesWithoutANewLow) {
  const JanelaRotacao janela{700, 900};
  // Starting at the top of the window makes the first sample inside it count as a new low.
  uint32_t menor = janela.Max, conta = 0;
  // Falling into the window: each new low restarts the count.
  for (uint32_t v : {880u, 860u, 850u}) EXPECT_FALSE(EstavelEmML(v, menor, conta, true, janela));
  EXPECT_EQ(menor, 850u);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(EstavelEmML(855, menor, conta, true, janela)) << i;
  // 851 is below the previous samples but not below the low of 850, so it is the sixth in a row
  // without a new low.
  EXPECT_TRUE(EstavelEmML(851, menor, conta, true, janela));
  // Leaving the window resets the count.
  EXPECT_FALSE(EstavelEmML(1200, menor, conta, true, janela));
  EXPECT_EQ(conta, 0u);
  // No wait asked for, or no idle window: settled at once.
  EXPECT_TRUE(EstavelEmML(1200, menor, conta, false, janela));
  EXPECT_TRUE(EstavelEmML(1200, menor, conta, true, {0, 900}));
}

TEST(TextoFalha, NamesThePlaceTheSpeedAndTheValue) {
  // The transparent comparator lets find take the string_view key directly.
  const std::map<std::string, std::string, std::less<>> texts{
      {"msgEscapamento", "Exhaust"}, {"msgCombustivel", "Fuel"}, {"msgML", "Idle"},
      {"msgMA", "2500"},             {"msgCORTE", "Cut-off"},    {"msgRpmInstavel", "unstable"}};
  const TGetMensagem mensagem = [&](std::string_view k) {
    const auto it = texts.find(k);
    return it == texts.end() ? std::string() : it->second;
  };
  const std::string petrol = "Petrol";
  // The exhaust index is zero-based but shown from 1, and a null fuel drops the fuel part
  // altogether.
  const std::string local = LocalFalhaRpm(mensagem, 0, &petrol);
  EXPECT_EQ(local, "Exhaust: 1 / Fuel: Petrol-> ");
  EXPECT_EQ(LocalFalhaRpm(mensagem, 1, nullptr), "Exhaust: 2-> ");
  // An unstable reading shows its text and leaves out the 850; an out-of-window one shows the
  // value. The last argument goes between the place and the speed name.
  EXPECT_EQ(TextoFalhaRpm(mensagem, TTipoRotacao::rML, rpmInstavel, 850, local, ""),
            "Exhaust: 1 / Fuel: Petrol-> Idle: unstable\r\n");
  EXPECT_EQ(TextoFalhaRpm(mensagem, TTipoRotacao::rML, rpmFora, 1200, local, "Stab "),
            "Exhaust: 1 / Fuel: Petrol-> Stab Idle: 1200 rpm\r\n");
  EXPECT_EQ(TextoFalhaRpm(mensagem, TTipoRotacao::rCorte, rpmFora, 1800, "", ""), "Cut-off: 1800 rpm\r\n");
}

TEST(TRpm, TimesTheDecelerationFromTheAcceleratedWindowBackToIdle) {
  fumetra::testing::FakeRuntime clock;
  TRpm rpm;
  rpm.LimInfMA = 2200;
  rpm.LimSupML = 900;
  rpm.TempoMaxDesacel = 1500;
  rpm.SetAtual(2500);
  EXPECT_EQ(rpm.TempoDesaceleracao(), 0u);
  rpm.SetAtual(2000);  // below the accelerated window, above idle: it starts
  clock.Advance(1000);
  EXPECT_EQ(rpm.TempoDesaceleracao(), 1000u);  // counts up while it runs
  EXPECT_FALSE(rpm.TimeOutDesacel());
  // Another speed between the two limits does not restart the timer: 1000 + 700 gives 1700 ms,
  // past the 1500 allowed.
  rpm.SetAtual(1500);
  clock.Advance(700);
  EXPECT_TRUE(rpm.TimeOutDesacel());
  rpm.SetAtual(850);  // back at idle: frozen
  clock.Advance(5000);
  EXPECT_EQ(rpm.TempoDesaceleracao(), 1700u);
  EXPECT_EQ(rpm.MinLido(), 850u);
  EXPECT_EQ(rpm.MaxLido(), 2500u);
  rpm.Inicializa();
  EXPECT_EQ(rpm.TempoDesaceleracao(), 0u);
  EXPECT_EQ(rpm.MaxLido(), 2500u);  // the spread survives Inicializa
  rpm.LimpaLeituras();
  EXPECT_EQ(rpm.MaxLido(), 0u);
}

}  // namespace
}  // namespace fumetra::normframework

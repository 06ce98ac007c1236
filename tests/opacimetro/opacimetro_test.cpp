// The opacimeter driver's logic over in-process libraries on the fake runtime: result codes, the
// port search, the warm-up wait, the auto-zero, the readings, the calibration and the reaction to
// library codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fake_biblioteca.h"
#include "log/log.h"
#include "messages/exibicao_mensagens.h"
#include "opacimetro/converte_retorno.h"
#include "opacimetro/nevoa.h"
#include "opacimetro/opacimetro.h"
#include "support/exibicao_gravada.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::testing {
namespace {

using fumetra::domain::T_TipoMsg;
using fumetra::domain::TResultado;
using fumetra::services::TLog;
using namespace fumetra::services::opacimetro;

// Besides 0, the codes -13, -23 and -30 count as success. A code is known exactly when its result
// is not tErrDesconhecido, so both functions are checked on each row and cannot drift apart.
TEST(ConverteRetorno, MapsEveryListedCodeAndTakesAnyOtherAsUnknown) {
  // The last rows are codes outside the list, among them a positive one and the smallest int32_t.
  // That one is written as a subtraction because its digits alone do not fit an int.
  const struct {
    int32_t codigo;
    TResultado resultado;
  } casos[] = {
      {0, TResultado::tErrNone},         {-13, TResultado::tErrNone},        {-23, TResultado::tErrNone},
      {-30, TResultado::tErrNone},       {-10, TResultado::tErrTimeOut},     {-18, TResultado::tErrTimeOut},
      {-24, TResultado::tErrTimeOut},    {-25, TResultado::tErrTimeOut},     {-29, TResultado::tErrTimeOut},
      {-14, TResultado::tEquipNotInic},  {-31, TResultado::tErrHeaters},     {-32, TResultado::tErrFans},
      {-33, TResultado::tErrOpac},       {-34, TResultado::tErrPressAutoZero},
      {-12, TResultado::tErrDesconhecido}, {-26, TResultado::tErrDesconhecido}, {-46, TResultado::tErrDesconhecido},
      {1, TResultado::tErrDesconhecido}, {-2147483647 - 1, TResultado::tErrDesconhecido},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(MapeiaRetorno(c.codigo), c.resultado) << c.codigo;
    EXPECT_EQ(RetornoConhecido(c.codigo), c.resultado != TResultado::tErrDesconhecido) << c.codigo;
  }
}

// Byte 0 holds the length and the text starts at byte 1, so "COM7" becomes 4, C, O, M, 7 and then
// 0.
TEST(PortaComoShortString, ALengthByteThenAtMost255Characters) {
  const auto com7 = PortaComoShortString("COM7");
  EXPECT_EQ(com7[0], 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(com7.data()) + 1, 4), "COM7");
  EXPECT_EQ(com7[5], 0);
  EXPECT_EQ(PortaComoShortString("")[0], 0);
  // A length byte cannot count past 255, so of 300 characters the first 255 are kept. The last of
  // them sits at index 255, right after the length byte's 255 places.
  const auto longo = PortaComoShortString(std::string(300, 'x'));
  EXPECT_EQ(longo[0], 255);
  EXPECT_EQ(longo[255], 'x');
}

// Fixture with a driver over two fake libraries that write their calls into one shared journal, so
// the order between the libraries can be checked too. Waiting happens in the fake runtime's time,
// which lets a test schedule a call in the middle of a wait.
class Opacimetro : public ::testing::Test {
 protected:
  Opacimetro() {
    log.SetArquivoLog(dir / "Log/log.ini");
    Cria(true, true);
  }

  // Builds a new driver with new fakes. A test may call it again: behaviour set on the old fakes
  // is gone, while `diario` and `eventos` keep their earlier entries.
  void Cria(bool nevoa1Carregada, bool nevoa2Carregada) {
    OpaAmbiente ambiente;
    auto n1 = std::make_unique<FakeBiblioteca>("N1", diario, nevoa1Carregada);
    auto n2 = std::make_unique<FakeBiblioteca>("N2", diario, nevoa2Carregada);
    // The plain pointers are taken before ownership moves into the environment. They stay valid
    // only until the next Cria.
    nevoa1 = n1.get();
    nevoa2 = n2.get();
    ambiente.nevoa1 = std::move(n1);
    ambiente.nevoa2 = std::move(n2);
    ambiente.log = &log;
    opa = std::make_unique<TOpacimetro>(77, std::move(ambiente));
    Escuta();
  }

  // Every event of the driver writes its name into `eventos`.
  void Escuta() {
    // The handlers go to the current driver only, which is why Cria calls this for each new one.
    auto& o = *opa;
    o.OnLigado = [this] { eventos.push_back("Ligado"); };
    o.OnDesligado = [this] { eventos.push_back("Desligado"); };
    o.SetTimeOut([this] { eventos.push_back("TimeOut"); });
    o.OnLeitura = [this] { eventos.push_back("Leitura"); };
    o.SetLeituraEncerrada([this] { eventos.push_back("LeituraEncerrada"); });
    o.OnErro = [this](uint32_t codigo, const std::string& texto) {
      eventos.push_back("Erro " + std::to_string(codigo) + " " + texto);
    };
    o.OnAquecimento = [this](bool s) { eventos.push_back(s ? "Aquecimento 1" : "Aquecimento 0"); };
    o.OnAutoZero = [this](bool s) { eventos.push_back(s ? "AutoZero 1" : "AutoZero 0"); };
    o.OnEndCount = [this] { eventos.push_back("EndCount"); };
    o.OnStatusCalibracao = [this](bool s) { eventos.push_back(s ? "Calibracao 1" : "Calibracao 0"); };
    o.OnProcessaMensagens = [this] { eventos.push_back("ProcessaMensagens"); };
    o.OnMsg = [this](const std::string& msg, T_TipoMsg tipo) {
      eventos.push_back("Msg " + msg + " " + std::to_string(static_cast<int>(tipo)));
      if (aoMostrar) aoMostrar(msg);
      return 1u;
    };
    o.OnInterrompido = [this] { eventos.push_back("Interrompido"); };
  }

  // Connected through Turvalink_2 on COM3.
  void Conecta() {
    // Turvalink_2 accepts COM3 alone and goes on doing so after this method, so a later search
    // ends on COM3 again unless the test changes `inicia`.
    nevoa2->inicia = [](const std::string& porta) { return porta == "COM3" ? 0 : -10; };
    ASSERT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
    // The search leaves its own calls and events behind. They are dropped here so that a test can
    // compare whole lists from this point on.
    diario->clear();
    eventos.clear();
  }

  std::string Log() const { return ReadText(dir / "Log/log.ini"); }
  // Counts exact entries, arguments included: "N2 End 50" does not match a call with another
  // number.
  int Conta(const std::string& chamada) const {
    int n = 0;
    for (const auto& c : *diario) n += c == chamada;
    return n;
  }

  FakeRuntime runtime;
  TempDir dir;
  TLog log;
  ExibicaoGravada exibicao;
  // Shared with the fakes, so the calls of a replaced driver can still be read.
  std::shared_ptr<Diario> diario = std::make_shared<Diario>();
  // Both fakes are owned by the driver and are only borrowed here.
  FakeBiblioteca* nevoa1 = nullptr;
  FakeBiblioteca* nevoa2 = nullptr;
  std::unique_ptr<TOpacimetro> opa;
  std::vector<std::string> eventos;
  std::function<void(const std::string&)> aoMostrar;
};

using Eventos = std::vector<std::string>;

TEST_F(Opacimetro, AnUnknownLibraryCodeIsShownAndEveryFailureIsLogged) {
  EXPECT_EQ(opa->ConverteRetorno(-26), TResultado::tErrDesconhecido);
  EXPECT_EQ(exibicao.vistas, (std::vector<std::string>{"box|CODE: -26"}));
  EXPECT_NE(Log().find("CodError:=24"), std::string::npos);
  EXPECT_EQ(opa->ConverteRetorno(-10), TResultado::tErrTimeOut);
  // The line end belongs to the check, because "CodError:=1" alone would also match 18 or 19.
  EXPECT_NE(Log().find("CodError:=1\r\n"), std::string::npos);
  const std::string antes = Log();
  EXPECT_EQ(opa->ConverteRetorno(-13), TResultado::tErrNone);
  EXPECT_EQ(Log(), antes);  // success is not logged
  // Still the one box of -26: neither the time-out nor the success has shown anything.
  EXPECT_EQ(exibicao.vistas.size(), 1u);
}

TEST_F(Opacimetro, TheSearchTriesTheFirstLibraryThenTheSecondOnEveryPortAndStopsWhereOneAnswers) {
  // Six ports with two refusals each make twelve calls. Then COM7 is accepted by the first
  // library, so the second is not asked there.
  nevoa1->inicia = [](const std::string& porta) { return porta == "COM7" ? 0 : -10; };
  EXPECT_EQ(opa->IdentificaOpacimetro(true), TResultado::tErrNone);
  Diario esperado;
  for (int n = 1; n < 7; ++n) {
    esperado.push_back("N1 Init COM" + std::to_string(n));
    esperado.push_back("N2 Init COM" + std::to_string(n));
  }
  esperado.push_back("N1 Init COM7");
  esperado.push_back("N1 End 50");  // encerrar: closed again at once
  EXPECT_EQ(*diario, esperado);
  EXPECT_EQ(opa->Equipamento(), "Nevoa1");
  EXPECT_EQ(opa->Porta(), "COM7");
  EXPECT_EQ(opa->EquipSel(), TEquipSel::Nevoa1);
  // Closing at once after the search does not count as a disconnection: the driver still says it
  // is connected, and no Desligado event comes.
  EXPECT_TRUE(opa->Ligado());
  EXPECT_TRUE(opa->Conectado);
  EXPECT_EQ(eventos, (Eventos{"Ligado"}));
  // The number given to the driver's constructor reaches the library unchanged.
  EXPECT_EQ(nevoa1->instancia, 77);
  EXPECT_EQ(nevoa1->respostaJanela, 1);  // the support window's procedure answers 1
}

TEST_F(Opacimetro, TheSecondLibraryAnswersAndTheConnectionStaysOpenWithoutEncerrar) {
  Conecta();
  EXPECT_EQ(opa->Equipamento(), "Nevoa2");
  EXPECT_EQ(opa->Porta(), "COM3");
  EXPECT_EQ(opa->EquipSel(), TEquipSel::Nevoa2);
  EXPECT_EQ(Conta("N2 End 50"), 0);
  // A search while connected: the open library answers -13 on the first port tried.
  nevoa2->inicia = [](const std::string&) { return -13; };
  EXPECT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
  EXPECT_EQ(*diario, (Diario{"N1 Init COM1", "N2 Init COM1"}));
  // The code -13 counts as success, so the port just tried is taken over: COM1 is reported
  // although the library was opened on COM3.
  EXPECT_EQ(opa->Porta(), "COM1");
}

TEST_F(Opacimetro, NothingFoundTriesAll255PortsAndReportsTheLastCode) {
  // The codes -10, -18 and -24 all mean a time-out, so whichever comes last, the result is
  // tErrTimeOut and no box is shown.
  nevoa1->inicia = [](const std::string& porta) { return porta == "COM1" ? -10 : -18; };
  nevoa2->inicia = [](const std::string& porta) { return porta == "COM255" ? -24 : -10; };
  EXPECT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrTimeOut);
  // Two libraries on 255 ports. A failing port does not end the search early.
  EXPECT_EQ(diario->size(), 510u);
  EXPECT_EQ(diario->back(), "N2 Init COM255");
  EXPECT_FALSE(opa->Ligado());
  EXPECT_EQ(opa->EquipSel(), TEquipSel::Nenhum);
  EXPECT_EQ(eventos, (Eventos{"TimeOut", "Desligado"}));
  EXPECT_TRUE(exibicao.vistas.empty());
}

TEST_F(Opacimetro, WithNoLibraryLoadedTheSearchCallsNothingAndIsNoSuccess) {
  Cria(false, false);
  // Set after Cria, since that replaced the fake. The library would accept any port if it were
  // asked, so the empty journal shows that an unloaded one is passed over.
  nevoa2->inicia = [](const std::string&) { return 0; };
  // With no code from any library the result is a time-out, so a caller cannot take the empty
  // search for success.
  EXPECT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrTimeOut);
  EXPECT_TRUE(diario->empty());
  EXPECT_FALSE(opa->Ligado());
  EXPECT_EQ(eventos, (Eventos{"TimeOut", "Desligado"}));
}

TEST_F(Opacimetro, AnExceptionOfOneLibrarysOpenIsSwallowedAndTheSearchGoesOn) {
  // The return type is spelled out because a body that only throws would be deduced as void. The
  // exception comes on COM1 and again on COM2, and each time the second library is still asked on
  // the same port.
  nevoa1->inicia = [](const std::string&) -> int32_t { throw EFuncaoAusente("InitSmokeMeter"); };
  nevoa2->inicia = [](const std::string& porta) { return porta == "COM2" ? 0 : -10; };
  EXPECT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
  EXPECT_EQ(opa->Porta(), "COM2");
  EXPECT_EQ(opa->Equipamento(), "Nevoa2");
}

TEST_F(Opacimetro, SimulationConnectsWithoutLibraryOrEvents) {
  opa->SetDebug(true);
  EXPECT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
  // The simulated connection raises no Ligado event, so a caller has to look at the result or at
  // Ligado().
  EXPECT_TRUE(opa->Ligado());
  EXPECT_TRUE(diario->empty());
  EXPECT_TRUE(eventos.empty());
}

TEST_F(Opacimetro, FinalizaEndsTheSelectedLibraryLogsAndDueAZero) {
  Conecta();
  // A time-out while closing. The driver logs the raw code beside its result and counts as
  // disconnected all the same.
  nevoa2->finaliza = -29;
  opa->FinalizaOpacimetro();
  EXPECT_EQ(*diario, (Diario{"N2 End 50"}));
  EXPECT_NE(Log().find("_CodRet=-29\r\nvResRetorno=1\r\n"), std::string::npos);
  EXPECT_FALSE(opa->Ligado());
  EXPECT_TRUE(opa->Status().Zero);
  // The selection outlives the connection.
  EXPECT_EQ(opa->EquipSel(), TEquipSel::Nevoa2);
  EXPECT_EQ(eventos, (Eventos{"Desligado"}));
  // Never connected: no library call, the event all the same.
  Cria(true, true);
  opa->FinalizaOpacimetro();
  // The one entry is from the first driver: with no library selected there is nothing to end.
  EXPECT_TRUE(diario->size() == 1);
  EXPECT_EQ(eventos, (Eventos{"Desligado", "Desligado"}));
}

TEST_F(Opacimetro, AQueryAnsweredNotInitialisedSearchesAgainAndAsksOnceMore) {
  Conecta();
  // The answers are used up in order: first "not initialised", then a success code with status 1,
  // which means heating.
  nevoa2->aquecimento = {{-14, 0}, {-30, 1}};
  bool aquecendo = false;
  EXPECT_EQ(opa->EmAquecimento(aquecendo), TResultado::tErrNone);
  EXPECT_TRUE(aquecendo);
  ASSERT_GE(diario->size(), 2u);
  EXPECT_EQ(diario->front(), "N2 WarmUp");
  // Between the two queries lies a whole search from COM1 on, and its last call is the opening of
  // COM3.
  EXPECT_EQ((*diario)[diario->size() - 2], "N2 Init COM3");
  EXPECT_EQ(diario->back(), "N2 WarmUp");
  EXPECT_EQ(Conta("N2 WarmUp"), 2);
}

TEST_F(Opacimetro, AnUnpluggedOrStuckLibraryEndsTheRepetitionWithNotInitialised) {
  Conecta();
  // Every query gets this answer, and each new search succeeds on COM3, so only the limit of
  // kMaxNovasBuscas ends the repetition.
  nevoa2->aquecido = {-14, 0};
  bool aquecendo = true;
  EXPECT_EQ(opa->EmAquecimento(aquecendo), TResultado::tEquipNotInic);
  // It started as true: a failed query clears the flag, so no caller goes on believing that the
  // instrument heats.
  EXPECT_FALSE(aquecendo);
  EXPECT_EQ(Conta("N2 WarmUp"), 1 + TOpacimetro::kMaxNovasBuscas);
  // Unplugged: the search finds nothing, and the query is not repeated.
  diario->clear();
  nevoa2->inicia = [](const std::string&) { return -10; };
  EXPECT_EQ(opa->EmAquecimento(aquecendo), TResultado::tEquipNotInic);
  EXPECT_EQ(Conta("N2 WarmUp"), 1);
  // One query and then the full search of 255 ports with two libraries. The failed search ends the
  // matter, without using up the remaining repetitions.
  EXPECT_EQ(diario->size(), 1u + 510u);
}

TEST_F(Opacimetro, TheWarmUpWaitOfAWarmInstrumentEndsAtOnce) {
  Conecta();
  EXPECT_EQ(opa->VerificaAquecimento(), TResultado::tResAquecido);
  // An instrument that is already warm gets the closing events without an opening "Aquecimento 1",
  // so a handler must cope with an end that had no start.
  EXPECT_EQ(eventos, (Eventos{"Aquecimento 0", "EndCount"}));
  EXPECT_EQ(*diario, (Diario{"N2 WarmUp"}));
  EXPECT_FALSE(opa->Loop());
}

TEST_F(Opacimetro, TheWarmUpWaitPollsWhileHeatingAndEndsWarm) {
  Conecta();
  // Three answers say heating and the fourth says warm. The start is reported once, not at each
  // poll.
  nevoa2->aquecimento = {{-30, 1}, {-30, 1}, {-30, 1}, {0, 2}};
  EXPECT_EQ(opa->VerificaAquecimento(), TResultado::tResAquecido);
  EXPECT_EQ(eventos, (Eventos{"Aquecimento 1", "Aquecimento 0", "EndCount"}));
  EXPECT_EQ(Conta("N2 WarmUp"), 4);
}

TEST_F(Opacimetro, TheWarmUpWaitEndsWithTheFailureOfAQuery) {
  Conecta();
  nevoa2->aquecimento = {{-30, 1}, {-31, 3}};
  EXPECT_EQ(opa->VerificaAquecimento(), TResultado::tErrHeaters);
  // Once the start has been reported, a failure closes the wait with the same two events as a
  // success, so a display is not left open.
  EXPECT_EQ(eventos, (Eventos{"Aquecimento 1", "Aquecimento 0", "EndCount"}));
  // A first query that fails ends the wait at once, without events.
  eventos.clear();
  nevoa2->aquecimento = {{-31, 3}};
  EXPECT_EQ(opa->VerificaAquecimento(), TResultado::tErrHeaters);
  // Here nothing had been reported yet, so there is nothing to close.
  EXPECT_TRUE(eventos.empty());
  EXPECT_FALSE(opa->Loop());
}

TEST_F(Opacimetro, InterromperLoopEndsTheWarmUpWaitAndASecondWaitIsRefused) {
  Conecta();
  nevoa2->aquecido = {-30, 1};  // heats for ever
  TResultado interna = TResultado::tErrNone;
  // Both calls run inside the outer wait, as it lets the runtime go on. The one at 200 ms meets a
  // running loop and is refused, and the one at 1200 ms interrupts it.
  runtime.AfterMs(200, [&] { interna = opa->VerificaAquecimento(); });
  runtime.AfterMs(1200, [&] { opa->Cancela(); });
  const uint64_t inicio = runtime.TickMs();
  EXPECT_EQ(opa->VerificaAquecimento(), TResultado::tResLoopInterr);
  // The wait notices the interruption within two polling pauses.
  EXPECT_LT(runtime.TickMs() - inicio, 1200u + 2 * TOpacimetro::kPausaAquecimentoMs);
  EXPECT_EQ(interna, TResultado::tResEmLoop);
  // "Aquecimento 0" and EndCount come twice in this run, before and after Interrompido, so
  // handlers must bear the repetition.
  EXPECT_EQ(eventos, (Eventos{"Aquecimento 1", "Aquecimento 0", "EndCount", "Interrompido", "Aquecimento 0", "EndCount"}));
  EXPECT_FALSE(opa->Loop());
  EXPECT_NE(Log().find("In=InterromperLoop"), std::string::npos);
}

TEST_F(Opacimetro, AutoZeroWaitsForTheWarmUpZeroesAndAnswersAutoZeroOk) {
  Conecta();
  EXPECT_TRUE(opa->Status().Zero);
  EXPECT_EQ(opa->AutoZero(), TResultado::tAutoZeroOk);
  // The zero is asked for only after the warm-up query has said that the instrument is ready.
  EXPECT_EQ(*diario, (Diario{"N2 WarmUp", "N2 AutoZero"}));
  // EndCount comes twice because the warm-up wait and the zeroing each close their own count.
  EXPECT_EQ(eventos, (Eventos{"Aquecimento 0", "EndCount", "AutoZero 1", "AutoZero 0", "EndCount"}));
  EXPECT_FALSE(opa->Status().Zero);
}

TEST_F(Opacimetro, AFailedAutoZeroReturnsItsCodeAndAFailedWarmUpSkipsTheZero) {
  Conecta();
  nevoa2->autoZero = -12;  // too little light
  // The code -12 is not a listed one, so the caller gets the unknown result and the operator sees
  // the number.
  EXPECT_EQ(opa->AutoZero(), TResultado::tErrDesconhecido);
  EXPECT_EQ(exibicao.vistas, (std::vector<std::string>{"box|CODE: -12"}));
  eventos.clear();
  diario->clear();
  nevoa2->aquecimento = {{-31, 3}};
  // The failure of the wait is passed on as it is, and the library's AutoZero is not called.
  EXPECT_EQ(opa->AutoZero(), TResultado::tErrHeaters);
  EXPECT_EQ(*diario, (Diario{"N2 WarmUp"}));
  EXPECT_TRUE(eventos.empty());
}

TEST_F(Opacimetro, TheZeroIsNoLongerDueAfterAnAutoZeroEvenWithoutItsEvent) {
  Conecta();
  // Events without a handler are allowed, and the state must not depend on them: the zero is
  // marked as done even when nobody listens.
  opa->OnAutoZero = nullptr;
  opa->OnEndCount = nullptr;
  EXPECT_EQ(opa->AutoZero(), TResultado::tAutoZeroOk);
  EXPECT_FALSE(opa->Status().Zero);
  diario->clear();
  EXPECT_EQ(opa->ObterValores(), TResultado::tErrNone);
  // Had the zero stayed due, this reading would have zeroed a second time.
  EXPECT_EQ(Conta("N2 AutoZero"), 0);
}

TEST_F(Opacimetro, SimulatedAutoZeroTakesFifteenSecondsLettingWindowMessagesRun) {
  opa->SetDebug(true);
  const uint64_t inicio = runtime.TickMs();
  const uint64_t bombeadas = runtime.PumpCount();
  EXPECT_EQ(opa->AutoZero(), TResultado::tAutoZeroOk);
  EXPECT_GE(runtime.TickMs() - inicio, TOpacimetro::kAutoZeroSimuladoMs);
  // Time here is the fake runtime's, so the upper bound can be as tight as 2 ms.
  EXPECT_LE(runtime.TickMs() - inicio, TOpacimetro::kAutoZeroSimuladoMs + 2);
  // Messages ran all along, not only at the end.
  EXPECT_GE(runtime.PumpCount() - bombeadas, TOpacimetro::kAutoZeroSimuladoMs / 4);
  // The simulation skips the warm-up wait, so no Aquecimento event comes before the zeroing.
  EXPECT_EQ(eventos, (Eventos{"AutoZero 1", "AutoZero 0", "EndCount"}));
  EXPECT_TRUE(diario->empty());
  EXPECT_FALSE(opa->Loop());
}

TEST_F(Opacimetro, CancelEndsASimulatedAutoZeroAndASecondWaitMeanwhileIsRefused) {
  opa->SetDebug(true);
  const uint64_t inicio = runtime.TickMs();
  TResultado durante = TResultado::tErrNone;
  // The second AutoZero comes before the cancel, while the first is certainly still running. It is
  // refused without events of its own.
  runtime.AfterMs(1200, [&] {
    durante = opa->AutoZero();
    opa->Cancela();
  });
  EXPECT_EQ(opa->AutoZero(), TResultado::tResLoopInterr);
  EXPECT_EQ(durante, TResultado::tResEmLoop);
  // The cancel at 1200 ms takes effect within 100 ms instead of waiting for the simulated time to
  // run out.
  EXPECT_LT(runtime.TickMs() - inicio, 1300u);
  EXPECT_EQ(eventos, (Eventos{"AutoZero 1", "Interrompido", "AutoZero 0", "EndCount"}));
  EXPECT_FALSE(opa->Loop());
  EXPECT_FALSE(opa->Status().Zero);
}

// The library fills the quantities of a mask in bit order: engine temperature, k, N, engine speed
// for 0x4E0; engine speed for 0x400; peak k, peak N and held engine speed for 0xB00.
int32_t MedicaoDeTeste(int32_t mascara, double& v1, double& v2, double& v3, double& v4) {
  // The mask 0x4E0 has four bits set, 0x20, 0x40, 0x80 and 0x400, so all four values are filled.
  if (mascara == 0x4E0) {
    // The speed of 790 differs from the 805 of the next mask, so a test can tell which of the two
    // measures was kept.
    v1 = 81.5, v2 = 1.234, v3 = 41.7, v4 = 790;
    return -33;  // logged, not kept
  }
  if (mascara == 0x400) {
    v1 = 805;
    return 0;
  }
  if (mascara == 0xB00) {
    // Only three bits are set in 0xB00. The 99 in the fourth value was not asked for and must not
    // turn up in the readings.
    v1 = 2.5, v2 = 60.25, v3 = 4100;
    v4 = 99;
    return 0;
  }
  return -41;
}

TEST_F(Opacimetro, ObterValoresWhileNotConnectedChangesNothing) {
  nevoa2->medicao = MedicaoDeTeste;
  // The result is success although nothing was read, so it does not tell a caller that the driver
  // is disconnected.
  EXPECT_EQ(opa->ObterValores(), TResultado::tErrNone);
  EXPECT_EQ(opa->ObterValoresPico(), TResultado::tErrNone);
  EXPECT_TRUE(diario->empty());
  EXPECT_TRUE(eventos.empty());
  EXPECT_EQ(opa->Medicoes().Opacidade_Inst, 0.0);
}

TEST_F(Opacimetro, TheFirstReadingZeroesThenReadsTheQuantitiesAndTheSpeedAgain) {
  Conecta();
  nevoa2->medicao = MedicaoDeTeste;
  EXPECT_EQ(opa->ObterValores(), TResultado::tErrNone);
  // The first query belongs to the reading and the second to the auto-zero it starts. The masks
  // stand in decimal: 1248 is 0x4E0 and 1024 is 0x400.
  EXPECT_EQ(*diario, (Diario{"N2 WarmUp", "N2 WarmUp", "N2 AutoZero", "N2 GetMeasure 1248", "N2 GetMeasure 1024"}));
  const auto& m = opa->Medicoes();
  // The values of the first measure are kept although it answered -33.
  EXPECT_EQ(m.Temperatura_Motor, 81.5);
  EXPECT_EQ(m.Opacidade_Inst, 1.234);
  EXPECT_EQ(m.Opacidade_Porc, 41.7);
  // The second measure replaces the speed: 805, not 790.
  EXPECT_EQ(m.Rotacao, 805);
  EXPECT_EQ(eventos.back(), "Leitura");
  EXPECT_NE(Log().find("CodError:=21"), std::string::npos);  // the first measure's -33
  diario->clear();
  EXPECT_EQ(opa->ObterValores(), TResultado::tErrNone);
  // The zero is no longer due, so one query and the two measures are left.
  EXPECT_EQ(*diario, (Diario{"N2 WarmUp", "N2 GetMeasure 1248", "N2 GetMeasure 1024"}));
}

TEST_F(Opacimetro, AFailedReadingRaisesNoReadingEvent) {
  Conecta();
  nevoa2->medicao = [](int32_t mascara, double& v1, double&, double&, double&) {
    v1 = 1;
    // The first measure succeeds and only the speed query fails, which is enough to fail the whole
    // reading.
    return mascara == 0x400 ? -18 : 0;
  };
  EXPECT_EQ(opa->ObterValores(), TResultado::tErrTimeOut);
  EXPECT_EQ(std::count(eventos.begin(), eventos.end(), "Leitura"), 0);
  // A missing export: the reading fails, nothing is taken as read.
  nevoa2->lancaEm = "GetMeasure";
  // The exception stays inside the driver and comes out as the unknown result.
  EXPECT_EQ(opa->ObterValores(), TResultado::tErrDesconhecido);
  EXPECT_EQ(std::count(eventos.begin(), eventos.end(), "Leitura"), 0);
}

TEST_F(Opacimetro, ThePeakReadingTakesItsQuantitiesAndRaisesTheEventWhateverTheResult) {
  Conecta();
  nevoa2->medicao = MedicaoDeTeste;
  // Zeroing beforehand clears the due zero, so the journal below holds the peak reading alone.
  opa->AutoZero();
  diario->clear();
  eventos.clear();
  EXPECT_EQ(opa->ObterValoresPico(), TResultado::tErrNone);
  EXPECT_EQ(*diario, (Diario{"N2 WarmUp", "N2 GetMeasure 2816"}));
  const auto& m = opa->Medicoes();
  EXPECT_EQ(m.Opacidade_InstPico, 2.5);
  EXPECT_EQ(m.Opacidade_PorcPico, 60.25);
  EXPECT_EQ(m.RotacaoPico, 4100);
  // The held speed goes to RotacaoPico only, and the current speed stays as it was.
  EXPECT_EQ(m.Rotacao, 0);
  EXPECT_EQ(eventos.back(), "Leitura");
  nevoa2->medicao = [](int32_t, double&, double&, double&, double&) { return -18; };
  eventos.clear();
  EXPECT_EQ(opa->ObterValoresPico(), TResultado::tErrTimeOut);
  // Unlike ObterValores, the peak reading raises its event on failure too, so a handler cannot
  // take Leitura as proof of new values.
  EXPECT_EQ(eventos.back(), "Leitura");
}

TEST_F(Opacimetro, SimulatedReadingsComeFromTheSimulator) {
  opa->SetDebug(true);
  // The simulated connection is needed first, because a disconnected driver leaves its readings
  // alone.
  opa->IdentificaOpacimetro(false);
  std::vector<bool> pedidos;
  // The handler writes straight into the driver's measurements, and `pico` tells it which kind of
  // reading was asked for.
  opa->SetOnGetDebugOpa([&](fumetra::domain::TMedicoesOpa& m, bool pico) {
    pedidos.push_back(pico);
    m.Opacidade_Inst = pico ? 3 : 1;
  });
  EXPECT_EQ(opa->ObterValores(), TResultado::tErrNone);
  EXPECT_EQ(opa->Medicoes().Opacidade_Inst, 1);
  EXPECT_EQ(opa->ObterValoresPico(), TResultado::tErrNone);
  EXPECT_EQ(opa->Medicoes().Opacidade_Inst, 3);
  EXPECT_EQ(pedidos, (std::vector<bool>{false, true}));
  EXPECT_TRUE(diario->empty());
}

TEST_F(Opacimetro, ACalibrationTheLibraryRefusesAtStepZeroTellsTheFirstMessageAndEndsItsCount) {
  Conecta();
  // A refusal at step 0 still returns tErrNone, so this result does not prove that a calibration
  // took place.
  EXPECT_EQ(opa->CalibrateOpa(1.72), TResultado::tErrNone);
  // The count-down it opened is closed again: nothing else would close it.
  EXPECT_EQ(eventos, (Eventos{"Calibracao 1", "Msg msgInfoCalibração 0", "Calibracao 0", "EndCount"}));
  // After the refusal there is no step 1 and no zeroing.
  EXPECT_EQ(*diario, (Diario{"N2 CalibrateOpa 0"}));
}

TEST_F(Opacimetro, ACalibrationAsksForTheFilterRunsStepOneAndZeroes) {
  for (TEquipSel sel : {TEquipSel::Nevoa1, TEquipSel::Nevoa2}) {
    Cria(true, true);
    FakeBiblioteca* lib = sel == TEquipSel::Nevoa1 ? nevoa1 : nevoa2;
    // The first library is asked first, so it wins when it answers. For Nevoa2 the other fake
    // keeps its default and refuses.
    lib->inicia = [](const std::string&) { return 0; };
    ASSERT_EQ(opa->IdentificaOpacimetro(false), TResultado::tErrNone);
    ASSERT_EQ(opa->EquipSel(), sel);
    eventos.clear();
    diario->clear();
    // The step goes in and comes back changed: 0 becomes 1 with -30, then 1 becomes 2 with 0. Both
    // codes count as success, so the driver goes on.
    lib->calibra = [](int32_t& passo) {
      passo = passo == 0 ? 1 : 2;
      return passo == 1 ? -30 : 0;
    };
    EXPECT_EQ(opa->CalibrateOpa(1.72), TResultado::tErrNone);
    Eventos esperados{"Calibracao 1", "Msg msgInfoCalibração 0", "Msg msgSolicitaFiltroReferencia 0",
                      "Msg msgRetireFiltroReferencia 0"};
    // Only the first library's calibration lets window messages run at this point.
    if (sel == TEquipSel::Nevoa1) esperados.push_back("ProcessaMensagens");
    // The calibration closes its own count before the auto-zero starts, and that brings its
    // warm-up wait with it.
    for (const char* e : {"Calibracao 0", "EndCount", "Aquecimento 0", "EndCount", "AutoZero 1", "AutoZero 0", "EndCount"})
      esperados.push_back(e);
    EXPECT_EQ(eventos, esperados);
    const std::string n = sel == TEquipSel::Nevoa1 ? "N1 " : "N2 ";
    EXPECT_EQ(*diario, (Diario{n + "CalibrateOpa 0", n + "CalibrateOpa 1", n + "WarmUp", n + "AutoZero"}));
    // The filter value reaches the library without rounding.
    EXPECT_EQ(lib->filtroRecebido, 1.72);
  }
}

TEST_F(Opacimetro, TheReactionToLibraryCodes) {
  Conecta();
  opa->AnalisaRetorno(-25, 1);
  // A communication error ends the library at once, and the error event carries the code without
  // its sign.
  EXPECT_EQ(*diario, (Diario{"N2 End 50"}));
  EXPECT_EQ(eventos, (Eventos{"Desligado", "Erro 25 Erro de comunicação"}));
  EXPECT_NE(Log().find("CodRetorno=25"), std::string::npos);

  // The same code can mean different things by `metodo`: -18 disconnects with a time-out for 1 and
  // does nothing for 2, while -13 searches again for 1, is an error for 2 and is ignored for 3.
  const struct {
    int32_t codigo;
    int metodo;
    Eventos eventos;
    bool procura;
  } casos[] = {
      {-18, 2, {}, false},
      {-18, 1, {"Desligado", "TimeOut"}, false},
      {-13, 3, {}, false},
      {-30, 1, {}, false},
      {-13, 1, {"Desligado", "Ligado"}, true},
      {-13, 2, {"Desligado", "Erro 13 Erro na Inicialização"}, false},
      {-5, 1, {}, false},
  };
  // All rows run on one driver and its state carries over, so only the journal and the events
  // start empty each time.
  for (const auto& c : casos) {
    diario->clear();
    eventos.clear();
    opa->AnalisaRetorno(c.codigo, c.metodo);
    EXPECT_EQ(eventos, c.eventos) << c.codigo << " " << c.metodo;
    // A search is recognised by its opening of COM3, the port that Conecta left answering.
    EXPECT_EQ(Conta("N2 Init COM3") == 1, c.procura) << c.codigo << " " << c.metodo;
  }
}

TEST_F(Opacimetro, TheContinuousReadingRunsUntilFinalizaLeitura) {
  Conecta();
  nevoa2->medicao = MedicaoDeTeste;
  int leituras = 0;
  // This replaces the fixture's handler, so these readings leave no "Leitura" in `eventos`. The
  // stop is asked for from inside the third event, while the loop is running.
  opa->OnLeitura = [&] {
    if (++leituras == 3) opa->FinalizaLeitura();
  };
  // The call returns only after the loop has ended, so the checks below need no waiting.
  opa->IniciaLeitura();
  // Exactly three: the stop takes effect before another reading is reported.
  EXPECT_EQ(leituras, 3);
  EXPECT_FALSE(opa->LeituraContinua());
  EXPECT_EQ(eventos.back(), "LeituraEncerrada");
  EXPECT_NE(Log().find("In=FinalizaLeitura"), std::string::npos);
}

}  // namespace
}  // namespace fumetra::testing

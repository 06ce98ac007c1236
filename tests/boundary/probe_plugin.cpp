// A plug-in that exercises the boundary: it exports the 34 functions, and its IniciaTeste calls
// every callback with known values and reports what came back through Msg, so that the host's
// side of a test can compare both directions.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "boundary/callback_slots.h"
#include "boundary/export_guard.h"
#include "config/conf_geral.h"
#include "domain/records.h"
#include "numbers/number_format.h"

using namespace fumetra::domain;
using fumetra::boundary::AssignCallback;
using fumetra::boundary::GuardedCall;

namespace {

// One record serves all the exports: the setters fill the callbacks and switches, and the getters
// and IniciaTeste read them back. Until the host sets something, pause is off and both the rpm and
// the temperature switch are on.
struct ProbeState {
  TDllCallbacks callbacks;
  bool pausa = false;
  bool rpmEnabled = true;
  bool tempEnabled = true;
  int testsRun = 0;
};

// The local static is built at the first call, so whichever export the host calls first finds a
// ready state.
ProbeState& State() {
  static ProbeState state;
  return state;
}

std::string Real(double value) { return fumetra::numbers::FormatGeneral(value); }

std::string Describe(const TLeituraEquip& l) {
  return Real(l.Gases.HC()) + " " + Real(l.Gases.CO()) + " " + Real(l.Gases.CO2()) + " " + Real(l.Gases.O2()) + " " +
         Real(l.Gases.NOx()) + " t=" + Real(l.Gases.DateTime()) + (l.Gases.Aprovado ? " approved" : " rejected") +
         " opac " + Real(l.Opacidade.OpacInst) + " " + Real(l.Opacidade.OpacInstPico) + " " +
         Real(l.Opacidade.OpacPorc) + " " + Real(l.Opacidade.OpacPorcPico) + " rpm " + std::to_string(l.Rpm) +
         " temp " + std::to_string(l.Temp);
}

// Turns one callback into report text: an empty one gives "unassigned" without being called, one
// without a result gives "done", and a result is printed as a number, so true reads "1".
template <class F, class... A>
std::string Call(const F& callback, A&&... args) {
  if (!callback) return "unassigned";
  // The branch must be chosen at compile time: a void result cannot be cast or printed, so the
  // other branch would not compile for it.
  if constexpr (std::is_void_v<decltype(callback(std::forward<A>(args)...))>) {
    callback(std::forward<A>(args)...);
    return "done";
  } else {
    // The cast lets bools, integers and scoped enums share one to_string call; a scoped enum does
    // not convert by itself.
    return std::to_string(static_cast<long long>(callback(std::forward<A>(args)...)));
  }
}

// Calls the callbacks in a fixed order and logs one name=value line for each step, so the report
// stays comparable from run to run.
std::string RoundTrip(TDllCallbacks& c) {
  std::string log;
  auto note = [&](const std::string& name, const std::string& value) { log += name + "=" + value + "\n"; };

  note("SolicitaResetData", Call(c.OnDllSolicitaResetData));
  note("BombaPronta", Call(c.OnDllBombaPronta));

  TLeituraEquip leitura;
  // Five different values, so two gases swapped on the way would show up in Describe.
  leitura.Gases.SetGases(1, 2, 3, 4, 5);
  leitura.Gases.Aprovado = false;
  leitura.Opacidade = {0.5, 1.5, 20, 40};
  leitura.Rpm = 800;
  leitura.Temp = 85;
  // The reading is forwarded as an lvalue, so what a callback changes through a reference shows in
  // the "after" line. The second request starts from whatever the first one left, not from the
  // values set above.
  note("SolicitaGetData", Call(c.OnDllSolicitaGetData, leitura, true));
  note("after SolicitaGetData", Describe(leitura));
  note("SolicitaGetDataOpa", Call(c.OnDllSolicitaGetDataOpa, leitura, false, true));
  note("after SolicitaGetDataOpa", Describe(leitura));

  for (T_TipoMsg tipo : {T_TipoMsg::tMsgAviso, T_TipoMsg::tMsgErro, T_TipoMsg::tMsgConfirmacao}) {
    note("Msg", Call(c.OnDllMsg, std::string("Atenção: <br>inspeção"), tipo));
  }
  for (TTipoTeste tipo : {TTipoTeste::Continuo, TTipoTeste::Oficial, TTipoTeste::Simples}) {
    note("CarregaParams", Call(c.OnDllCarregaParams, tipo));
  }
  note("MsgOficial", Call(c.OnDllMsgOficial, std::string("Acelere"), 251, -1));
  note("ClearMsg", Call(c.OnDllClearMsg));
  note("SetFaixaParam", Call(c.OnDllSetFaixaParam, std::string("vRpm"), TCategoriaParam::Analogico, 700.5, 900.0));
  note("SetFaixaParam", Call(c.OnDllSetFaixaParam, std::string("vCO"), TCategoriaParam::Display, -0.25, 4.5));
  note("PiscaParam", Call(c.OnDllPiscaParam, std::string("vOpac_1"), true));
  const std::vector<std::string> nomes = {"vHCc", "vCOc", "vLambda"};
  const std::vector<double> valores = {120.5, 0.25, 1.01};
  // The spans only view the two vectors, which therefore have to be named locals that outlive the
  // call. Names and values pair up by position: vCOc goes with 0.25.
  note("AtualizaCalculados", Call(c.OnDllAtualizaCalculados, std::span<const std::string>(nomes), std::span<const double>(valores)));
  note("AtualizaCalculados empty", Call(c.OnDllAtualizaCalculados, std::span<const std::string>(), std::span<const double>()));

  // Every function code out and every result code back.
  std::string mismatches;
  for (uint8_t funcao = 0; funcao < FUMETRA_TFuncaoEquipamento_COUNT; ++funcao) {
    for (uint32_t codigo = 0; codigo < FUMETRA_TResultado_COUNT; ++codigo) {
      // An empty callback must not be called. In that case no pair is tried and the line below
      // reads "none".
      if (!c.OnDllEquipamento) break;
      const TResultado r = c.OnDllEquipamento(static_cast<TFuncaoEquipamento>(funcao), codigo);
      // The host is expected to echo the code it was sent. An entry such as " 2/7" says that
      // function 2 was sent code 7 and something else came back.
      if (Ord(r) != codigo) mismatches += " " + std::to_string(funcao) + "/" + std::to_string(codigo);
    }
  }
  note("Equipamento mismatches", mismatches.empty() ? "none" : mismatches);

  note("FinalizaLeitura", Call(c.OnDllFinalizaLeitura));
  note("SolicitaBomba", Call(c.OnDllSolicitaBomba, true, TFuncaoEquipamento::fePurga));
  note("VerificaEquipamento", Call(c.OnDllVerificaEquipamento));
  note("SolicitaPreInspecao", Call(c.OnDllSolicitaPreInspecao, std::string("pre_insp.xml"), std::string("SelVeic.ini")));
  note("MostraPaineis", Call(c.OnDllMostraPaineis, true, false));
  // The number is above 2147483647, so a signed 32-bit step on the way would turn it into
  // -294967296.
  note("ShowResultado", Call(c.OnDllShowResultado, 4000000000u));
  note("ProcessaMensagens", Call(c.OnDllProcessaMensagens));
  note("ClearParams", Call(c.OnDllClearParams));
  note("SolicitaSelecionador", Call(c.OnDllSolicitaSelecionador, std::string("\\data\\Normas\\Cendoro"), std::string("combustivel")));
  note("SolicitaForm", Call(c.OnDllSolicitaForm, std::string("fumaca_preta"), false, std::string()));
  return log;
}

// Prints the addresses of this module's two shared objects next to their contents, so a reader can
// tell whether the host and the plug-in use the same objects or one each.
std::string Singletons() {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<void*>(&DadosOficina()));
  char confAddress[32];
  std::snprintf(confAddress, sizeof confAddress, "%p", static_cast<void*>(&fumetra::config::TConfGeral::GI()));
  return "oficina " + DadosOficina().Nome + " at " + address + "; conf " + fumetra::config::TConfGeral::GI().DirInstalacao() +
         " at " + confAddress + "; tests run " + std::to_string(State().testsRun) + "; pausa " + (State().pausa ? "1" : "0");
}

}  // namespace

extern "C" {

// The folder is also kept in Nome, where Singletons prints it beside the folder held by the
// configuration; after one call both texts can be compared with what the host sent.
void SetDirInstalacao(const char* dir) {
  GuardedCall([&] {
    DadosOficina().Nome = fumetra::boundary::TextFromBoundary(dir);
    fumetra::config::TConfGeral::GI().SetDirInstalacao(DadosOficina().Nome);
  });
}

fumetra_TResultado IniciaTeste(void) {
  return GuardedCall<fumetra_TResultado>(FUMETRA_tErrDesconhecido, []() -> fumetra_TResultado {
    ProbeState& s = State();
    // Counted before the first callback runs, so refused and failing runs count too.
    ++s.testsRun;
    // The answer to this first callback picks the path: tResEmLoop makes the run throw, another
    // code is returned unchanged, and tErrNone, or no callback at all, starts the full round trip.
    const TResultado start = s.callbacks.OnDllSolicitaLeituraContinua ? s.callbacks.OnDllSolicitaLeituraContinua()
                                                                       : TResultado::tErrNone;
    if (start == TResultado::tResEmLoop) throw std::runtime_error("the probe was asked to fail");
    if (start != TResultado::tErrNone) return Ord(start);
    const std::string report = RoundTrip(s.callbacks);
    // RoundTrip has already sent three messages through this same callback, so the report arrives
    // as the fourth and the Singletons text as the fifth.
    if (s.callbacks.OnDllMsg) s.callbacks.OnDllMsg(report, T_TipoMsg::tMsgAviso);
    if (s.callbacks.OnDllMsg) s.callbacks.OnDllMsg(Singletons(), T_TipoMsg::tMsgAviso);
    return FUMETRA_tErrNone;
  });
}

void Interrompe(void) {}
void SalvaContinuo(void) {
  GuardedCall([] { throw std::logic_error("nothing to save"); });
}
// A nonzero byte counts as true and the getter answers 1 or 0, so a 2 comes back as 1.
void SetPausa(fumetra_Boolean value) {
  GuardedCall([&] { State().pausa = value != 0; });
}
fumetra_Boolean GetPausa(void) { return State().pausa ? 1 : 0; }
void SetRpmEnabled(fumetra_Boolean value) { State().rpmEnabled = value != 0; }
void SetTempEnabled(fumetra_Boolean value) { State().tempEnabled = value != 0; }
fumetra_Boolean GetRpmEnabled(void) { return State().rpmEnabled ? 1 : 0; }
fumetra_Boolean GetTempEnabled(void) { return State().tempEnabled ? 1 : 0; }
fumetra_Boolean GetCaptacaoRPM(void) {
  // The lambda needs its written return type: with nothing but a throw in its body it would be
  // deduced as void.
  return GuardedCall<fumetra_Boolean>(0, []() -> fumetra_Boolean { throw std::runtime_error("no vehicle answers"); });
}

// Each name in the list becomes one exported setter: Msg gives SetOnDllMsg, which stores the
// function and its object pointer together in callbacks.OnDllMsg. A name added to the list
// therefore needs a matching field and function type.
#define PROBE_SETTER(event)                                                    \
  void SetOnDll##event(fumetra_TOnDll##event fn, void* object) {               \
    GuardedCall([&] { AssignCallback(State().callbacks.OnDll##event, fn, object); }); \
  }
FUMETRA_PLUGIN_CALLBACKS(PROBE_SETTER)
#undef PROBE_SETTER

}  // extern "C"

/*
 * Answers a plug-in's instrument requests by driving the configured instrument and copying the
 * outcome into the plug-in's reading. A request first needs the running test's readings facade,
 * then picks the gas analyser or the opacimeter. For a reading, the driver exchange comes first;
 * only when it succeeds are the values taken from the facade and passed through the rules of
 * leitura_plugin. Result codes go back to the plug-in and, on most paths, to the operator's
 * message too. Displays and capture switches are reached through optional functions held in the
 * environment, which is the only state kept here.
 */
#include "hospedeiro/manipuladores_instrumento.h"

#include "hospedeiro/leitura_plugin.h"
#include "k7/equipamento_k7.h"
#include "opacimetro/opacimetro.h"

namespace fumetra::services::hospedeiro {

using fumetra::domain::TEquipamento;
using fumetra::domain::TLeituraEquip;
using fumetra::services::k7::TEquipamentoK7;
using fumetra::services::k7::TSelBomba;

namespace {

// A warm-up wait has two good outcomes: no error, or the code for a warm-up that was completed.
// Any other code stops the check.
bool Aquecido(TResultado r) { return r == TResultado::tErrNone || r == TResultado::tResAquecido; }

}  // namespace

// Asked afresh on each call, so a change of the configured instrument takes effect at the next
// request.
TEquipamento TManipuladoresInstrumento::Configurado() const {
  return amb_.instrumentos.equipamento ? amb_.instrumentos.equipamento() : TEquipamento::eqNil;
}

void TManipuladoresInstrumento::Mensagem(TResultado r) const {
  if (amb_.mensagemResultado) amb_.mensagemResultado(r);
}

TResultado TManipuladoresInstrumento::VerificaInstrumento(bool ligaBomba) {
  leitura::TLeitura* l = amb_.leitura ? amb_.leitura() : nullptr;
  // With no running test the plug-in gets a success code, and neither a driver nor the operator
  // message is touched.
  if (!l) return TResultado::tErrNone;
  const TEquipamento equip = Configurado();
  TResultado r = TResultado::tErrNone;
  if (equip == TEquipamento::eqK7) {
    TEquipamentoK7& k7 = amb_.instrumentos.k7();
    r = k7.VerificaAquecimento();
    if (Aquecido(r) && k7.Status().Zero) {
      r = k7.AutoZero();
      if (r != TResultado::tAutoZeroOk) return r;
    }
    // A warm-up that was cancelled or failed is the plug-in's answer: the bench check after it
    // must not turn it into a success.
    if (Aquecido(r) || r == TResultado::tAutoZeroOk) {
      // From here the bench check's code replaces the warm-up or auto-zero code, so the plug-in
      // sees tErrNone on success, and the pump is started only after that. The condition above
      // names tAutoZeroOk separately because Aquecido does not accept it.
      r = k7.VerificaEquip();
      if (r == TResultado::tErrNone && ligaBomba) r = k7.LigaBombaSolenoide(TSelBomba::tSbbBomba);
    }
  } else if (equip == TEquipamento::eqOpacimetro) {
    auto& opa = amb_.instrumentos.opacimetro();
    r = opa.VerificaAquecimento();
    if (Aquecido(r) && opa.Status().Zero) {
      r = opa.AutoZero();
      if (r != TResultado::tAutoZeroOk) return r;
    }
    // No bench check follows for the opacimeter, so its good codes are turned into tErrNone here;
    // a failed or cancelled warm-up keeps its own code.
    if (Aquecido(r) || r == TResultado::tAutoZeroOk) r = TResultado::tErrNone;
  }
  Mensagem(r);
  return r;
}

// Reads each capture switch once and asks the facade only for what is enabled. A missing switch
// function counts as off. The gauges are fed from the filled reading rather than from the facade,
// so they show the same numbers the plug-in receives, including 0 for a capture that is off.
void TManipuladoresInstrumento::RpmTemp(TLeituraEquip& leitura, leitura::TLeitura& l, bool atualizaRpmTemp) const {
  const bool rpm = amb_.rpmHabilitado && amb_.rpmHabilitado();
  const bool temp = amb_.tempHabilitado && amb_.tempHabilitado();
  PreencheRpmTemp(leitura, rpm ? l.RpmCalc() : 0, rpm, temp ? l.Temp() : 0, temp);
  if (amb_.atualizaPaineis) amb_.atualizaPaineis();
  if (atualizaRpmTemp) {
    if (amb_.atualizaRpm) amb_.atualizaRpm(leitura.Rpm);
    if (amb_.atualizaTemp) amb_.atualizaTemp(static_cast<uint16_t>(leitura.Temp));
  }
}

// With neither instrument configured there is no exchange and the result stays tErrNone. The
// message function is told of successes as well as failures.
TResultado TManipuladoresInstrumento::Le(TEquipamento equip, bool pico) {
  TResultado r = TResultado::tErrNone;
  if (equip == TEquipamento::eqK7) {
    TEquipamentoK7& k7 = amb_.instrumentos.k7();
    r = k7.VerificaEquip();
    // Data is requested only after a good status exchange; otherwise the status code is the
    // answer.
    if (r == TResultado::tErrNone) r = k7.GetData();
  } else if (equip == TEquipamento::eqOpacimetro) {
    auto& opa = amb_.instrumentos.opacimetro();
    r = pico ? opa.ObterValoresPico() : opa.ObterValores();
  }
  Mensagem(r);
  return r;
}

TResultado TManipuladoresInstrumento::SolicitaGetData(TLeituraEquip& leitura, bool atualizaRpmTemp) {
  leitura::TLeitura* l = amb_.leitura ? amb_.leitura() : nullptr;
  if (!l) return TResultado::tErrNone;
  const TEquipamento equip = Configurado();
  const TResultado r = Le(equip, false);
  // Leaving before any field is written keeps the caller's reading as it was when the exchange
  // fails.
  if (r != TResultado::tErrNone) return r;
  if (equip == TEquipamento::eqK7) {
    // The gases are filled only for the analyser; with another instrument those fields keep the
    // caller's values, while speed and temperature are still updated below.
    PreencheGases(leitura, l->HC(), l->CO(), l->CO2(), l->O2(), l->NOx(), amb_.noxHabilitado && amb_.noxHabilitado());
  }
  RpmTemp(leitura, *l, atualizaRpmTemp);
  return r;
}

TResultado TManipuladoresInstrumento::SolicitaGetDataOpa(TLeituraEquip& leitura, bool atualizaRpmTemp, bool pico) {
  leitura::TLeitura* l = amb_.leitura ? amb_.leitura() : nullptr;
  if (!l) return TResultado::tErrNone;
  const TResultado r = Le(Configurado(), pico);
  if (r == TResultado::tErrNone) {
    RpmTemp(leitura, *l, atualizaRpmTemp);
    if (pico) {
      PreencheOpacidade(leitura, true, l->Opac_InstPico(), l->Opac_PorcPico());
    } else {
      PreencheOpacidade(leitura, false, l->Opac_Inst(), l->Opac_Porc());
    }
  }
  // Stands outside the success test because the reading belongs to the caller: after a failed
  // exchange it may still hold negative opacities from before, and these are cleared too.
  ZeraOpacidadesNegativas(leitura);
  return r;
}

bool TManipuladoresInstrumento::BombaPronta() {
  leitura::TLeitura* l = amb_.leitura ? amb_.leitura() : nullptr;
  if (!l || Configurado() != TEquipamento::eqK7) return false;
  const TEquipamentoK7& k7 = amb_.instrumentos.k7();
  // The namespace qualifier is needed: an unqualified BombaPronta would find this member function
  // and not the two-argument rule.
  return hospedeiro::BombaPronta(k7.StatusBomba().Medindo, k7.TempoBomba());
}

TResultado TManipuladoresInstrumento::Equipamento(TFuncaoEquipamento funcao, uint32_t tempoMs) {
  leitura::TLeitura* l = amb_.leitura ? amb_.leitura() : nullptr;
  if (!l) return TResultado::tErrNone;
  TResultado r = TResultado::tErrNone;
  switch (funcao) {
    case TFuncaoEquipamento::feAutoZero:
      if (Configurado() == TEquipamento::eqK7) {
        TEquipamentoK7& k7 = amb_.instrumentos.k7();
        // A time of 0 selects the overload without a time, leaving the duration to the driver; any
        // other value is passed on in milliseconds. Purge and leak test below follow the same
        // convention.
        r = tempoMs ? k7.AutoZero(tempoMs) : k7.AutoZero();
      } else {
        r = amb_.instrumentos.opacimetro().AutoZero();
      }
      break;
    case TFuncaoEquipamento::fePurga: {
      TEquipamentoK7& k7 = amb_.instrumentos.k7();
      r = tempoMs ? k7.Purga(tempoMs) : k7.Purga();
      break;
    }
    case TFuncaoEquipamento::feEstanqueidade: {
      TEquipamentoK7& k7 = amb_.instrumentos.k7();
      r = tempoMs ? k7.Estanqueidade(tempoMs) : k7.Estanqueidade();
      break;
    }
    case TFuncaoEquipamento::feInstSensorO2:
      r = amb_.instrumentos.k7().NovoO2();
      break;
    default:
      break;
  }
  // Unlike the readings and the instrument check, success is silent here.
  if (r != TResultado::tErrNone) Mensagem(r);
  return r;
}

TResultado TManipuladoresInstrumento::SolicitaBomba(bool status, TFuncaoEquipamento funcao) {
  leitura::TLeitura* l = amb_.leitura ? amb_.leitura() : nullptr;
  if (!l || Configurado() != TEquipamento::eqK7) {
    // Without an analyser there is no pump to switch, so the call only runs the message function,
    // when set, and reports success.
    if (amb_.processaMensagens) amb_.processaMensagens();
    return TResultado::tErrNone;
  }
  TEquipamentoK7& k7 = amb_.instrumentos.k7();
  TResultado r = TResultado::tErrNone;
  // Stays null when the pump is to be switched on for a function other than feNil or fePurga. No
  // request is then sent, the caption is left alone and the result is tErrNone.
  const char* estado = nullptr;
  if (!status) {
    r = k7.DesligaBombaSolenoide();
    estado = "Off";
  } else if (funcao == TFuncaoEquipamento::feNil) {
    r = k7.LigaBombaSolenoide(TSelBomba::tSbbBomba);
    estado = "Medindo";
  } else if (funcao == TFuncaoEquipamento::fePurga) {
    r = k7.LigaBombaSolenoide(TSelBomba::tSbbValvDreno);
    estado = "Dreno";
  }
  if (estado && amb_.estadoBomba) amb_.estadoBomba(estado);
  Mensagem(r);
  return r;
}

void TManipuladoresInstrumento::Associa(fumetra::pluginhost::PluginHandlers& h) {
  // Continuous reading and the plain check share one routine and differ only in whether the pump
  // is started. The lambdas hold a bare `this`, so moving or destroying this object leaves them
  // dangling.
  h.OnDllSolicitaLeituraContinua = [this] { return VerificaInstrumento(true); };
  h.OnDllVerificaEquipamento = [this] { return VerificaInstrumento(false); };
  h.OnDllSolicitaResetData = [] { return TResultado::tErrNone; };
  h.OnDllSolicitaGetData = [this](TLeituraEquip& l, bool a) { return SolicitaGetData(l, a); };
  h.OnDllSolicitaGetDataOpa = [this](TLeituraEquip& l, bool a, bool p) { return SolicitaGetDataOpa(l, a, p); };
  h.OnDllBombaPronta = [this] { return BombaPronta(); };
  h.OnDllEquipamento = [this](TFuncaoEquipamento f, uint32_t t) { return Equipamento(f, t); };
  h.OnDllSolicitaBomba = [this](bool s, TFuncaoEquipamento f) { return SolicitaBomba(s, f); };
}

}  // namespace fumetra::services::hospedeiro

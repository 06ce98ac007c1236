// The instrument procedures: each blocks on the user-interface thread, lets window messages run
// while it waits, and ends early when the loop flag is cleared (InterromperLoop, Cancela). A
// failing exchange ends a procedure with that exchange's result.
#include <cmath>

#include "k7/equipamento_k7.h"
#include "k7/k7_status.h"
#include "log/log.h"
#include "numbers/number_format.h"
#include "runtime/runtime.h"

namespace fumetra::services::k7 {
namespace {

using fumetra::domain::TModoCount;
using fumetra::domain::T_TipoMsg;

constexpr uint32_t kBombaAntesDaVedacaoMs = 2000;
constexpr uint32_t kZeroAntesDaCalibracaoMs = 60000;
constexpr uint32_t kGasDaGarrafaMs = 30000;
constexpr uint32_t kZeroDepoisDaCalibracaoMs = 30000;
constexpr double kO2GarrafaConectada = 0.2;
constexpr double kToleranciaCalibracao = 0.1;

bool Ok(TResultado r) { return r == TResultado::tErrNone; }

// Milliseconds left of tempo: start 1000, now 3500 and tempo 10000 leave 7500. Callers read the
// clock again after their loop test, so the time may already be over; the subtraction would then
// wrap, hence the 0.
uint32_t Restante(uint64_t inicio, uint64_t agora, uint64_t tempo) {
  const uint64_t passado = agora - inicio;
  return passado >= tempo ? 0 : static_cast<uint32_t>(tempo - passado);
}

}  // namespace

// valor is a percentage or the milliseconds left, as modo says. Without a handler nothing happens.
void TEquipamentoK7::Contagem(uint32_t valor, TModoCount modo) {
  if (OnCount) OnCount(valor, modo);
}

void TEquipamentoK7::FimContagem() {
  if (OnEndCount) OnEndCount();
}

// Outputs off, then the warm-up wait; a warm bench (7) goes on.
TResultado TEquipamentoK7::Preludio() {
  TResultado r = DesligaBombaSolenoide();
  if (!Ok(r)) return r;
  r = VerificaAquecimento();
  // VerificaAquecimento reports success as tResAquecido, which Ok() does not accept, so it is
  // turned into tErrNone for the procedures. Other results, tResEmLoop among them, stop the
  // procedure.
  return (Ok(r) || r == TResultado::tResAquecido) ? TResultado::tErrNone : r;
}

// Window messages run before and after the exchange, and one of them may clear fLoop_; the caller
// therefore tests the flag right after this step.
void TEquipamentoK7::PassoAquecimento(TResultado& resultado) {
  auto& runtime = fumetra::runtime::Current();
  runtime.Pump();
  resultado = GetStatus();
  Contagem(PorcentagemAquecimento(fStatus_.WarmUp, fStatus_.WarmUpTime, fTempoTotalAquecimento_),
           TModoCount::mdPorcent);
  runtime.Pump();
}

TResultado TEquipamentoK7::VerificaAquecimento() {
  // When another routine holds the loop flag, no status is asked and this result stands, though
  // the closing events below still fire.
  TResultado r = TResultado::tResEmLoop;
  if (!fLoop_) {
    r = GetStatus();
    fRotinaAtual_ = TRotinaAtual::traVerAquec;
    fLoop_ = true;
    if (fStatus_.WarmUp && OnAquecimento) OnAquecimento(true);
    bool interrompido = false;
    // Either sign of warming keeps the wait going, the flag or a remaining time other than 0. A
    // bench that shows neither in the first status skips the loop.
    while ((fStatus_.WarmUp || fStatus_.WarmUpTime != 0) && fLoop_ && Ok(r)) {
      try {
        PassoAquecimento(r);
        if (!fLoop_) {
          // A failed status request keeps its own result.
          if (Ok(r)) r = TResultado::tResLoopInterr;
          interrompido = true;
          break;
        }
      } catch (...) {
        // An exception is logged and does not leave the procedure. If GetStatus threw it, r still
        // holds the previous success and the loop asks again.
        Log({"except"}, {"TEquipamentoK7.Loop_VerificaAquecimento"});
      }
    }
    if (!interrompido) {
      if (OnStatus) OnStatus(fStatus_);
      fRotinaAtual_ = TRotinaAtual::traNone;
    }
    fLoop_ = false;
  }
  if (OnStatus) OnStatus(fStatus_);
  if (Ok(r) || r == TResultado::tResAquecido) r = TResultado::tResAquecido;
  if (OnAquecimento) OnAquecimento(false);
  FimContagem();
  return r;
}

// Waits tempoMs while window messages run. The caller must set fLoop_ first: with the flag clear,
// the wait ends at once as an interruption. With consulta, version requests fill the time and a
// failing one ends it; without it, nothing is sent while the wait runs its course. The flag is not
// cleared here, so that is left to the caller.
TResultado TEquipamentoK7::Aguarda(uint32_t tempoMs, bool consulta, bool contagem) {
  auto& runtime = fumetra::runtime::Current();
  TResultado r = TResultado::tErrNone;
  if (consulta) r = GetVersion();
  // The clock starts after the first version request, whose duration is not part of tempoMs.
  const uint64_t inicio = runtime.TickMs();
  while (runtime.TickMs() - inicio < tempoMs && fLoop_ && Ok(r)) {
    if (contagem) Contagem(Restante(inicio, runtime.TickMs(), tempoMs), TModoCount::mdTimeMile);
    if (consulta) {
      r = GetVersion();  // paced by the exchange's gap
      runtime.Pump();
    } else {
      runtime.Pump();
      // Gives up the processor between turns; without an exchange nothing else would slow this
      // loop.
      runtime.Sleep(1);
    }
  }
  if (!fLoop_) {
    // An interruption switches the outputs off here, so a procedure can simply return the result.
    // An earlier exchange error is kept; otherwise a failure to switch off is reported in place of
    // tResLoopInterr.
    const TResultado desliga = DesligaBombaSolenoide();
    if (Ok(r)) r = Ok(desliga) ? TResultado::tResLoopInterr : desliga;
  }
  FimContagem();
  return r;
}

TResultado TEquipamentoK7::LeituraContinua(bool status, uint32_t tempoMs) {
  // A second call while a routine is running acts as a stop: it reads nothing and returns
  // tResEmLoop.
  if (fLoop_) {
    fLoop_ = false;  // ends the running routine as well
    return TResultado::tResEmLoop;
  }
  auto& runtime = fumetra::runtime::Current();
  fRotinaAtual_ = TRotinaAtual::traLeitCont;
  const uint64_t inicio = runtime.TickMs();
  fLoop_ = true;
  fContadorLeitura_ = 0;
  TResultado r = TResultado::tErrNone;
  while (fLoop_) {
    ++fContadorLeitura_;
    r = GetData();
    if (!Ok(r)) {
      fLoop_ = false;
      return r;
    }
    if (OnLeitura) OnLeitura();
    // Paces the readings. The result can be dropped because an interruption shows in fLoop_, which
    // ends the loop after this turn.
    Aguarda(kPeriodoLeituraMs, false, false);
    if (status && fContadorLeitura_ >= kVerificaACadaLeituras) {
      fContadorLeitura_ = 0;
      VerificaEquip();
    }
    runtime.Pump();
    // A tempoMs of 0 means no limit. Leaving here keeps fLoop_ set, which is how the line after
    // the loop tells time running out from an interruption.
    if (tempoMs != 0 && runtime.TickMs() - inicio >= tempoMs) break;
  }
  if (Ok(r) && !fLoop_) r = TResultado::tResLoopInterr;
  fLoop_ = false;
  return r;
}

TResultado TEquipamentoK7::Estanqueidade() { return Estanqueidade(ambiente_.tempos->TimeEstanqueidade()); }

TResultado TEquipamentoK7::Estanqueidade(uint32_t tempoMs) {
  TResultado r = Preludio();
  if (!Ok(r)) return r;
  fRotinaAtual_ = TRotinaAtual::traEstanqueidade;
  r = LigaBombaSolenoide(TSelBomba::tSbbBomba);
  if (!Ok(r)) return r;
  // Aguarda runs only while this flag is set.
  fLoop_ = true;
  r = Aguarda(kBombaAntesDaVedacaoMs, true, false);
  fLoop_ = false;
  if (OnEstanqueidade) OnEstanqueidade(tempoMs);
  if (!Ok(r)) return r;
  // The pump runs for 2 seconds and is off before the watch begins. If switching it off fails,
  // there is no watch and no verdict.
  r = DesligaBombaSolenoide();
  if (!Ok(r)) return r;
  r = MonitoraVedacao(tempoMs);
  FimContagem();
  if (OnEstanqueidade) OnEstanqueidade(0);
  return r;
}

// The sealed probe keeps the bench reporting low flow for the whole time: passed (9); the flow
// coming back at any moment: failed (10).
TResultado TEquipamentoK7::MonitoraVedacao(uint32_t tempoMs) {
  auto& runtime = fumetra::runtime::Current();
  fLoop_ = true;
  TResultado r = TResultado::tErrNone;
  const uint64_t inicio = runtime.TickMs();
  // The flag is tested inside the loop, after the status request, so a failed exchange takes
  // precedence over an interruption, and an interruption over a lost seal.
  while (runtime.TickMs() - inicio < tempoMs) {
    Contagem(Restante(inicio, runtime.TickMs(), tempoMs), TModoCount::mdTimeMile);
    r = GetStatus();
    if (!Ok(r)) {
      fLoop_ = false;
      break;
    }
    if (!fLoop_) {
      r = TResultado::tResLoopInterr;
      break;
    }
    if (!fStatus_.LowFlow) {
      r = TResultado::tEstanqReprovado;
      break;
    }
  }
  fLoop_ = false;
  // Approval needs the full time without error and low flow in the last status. With tempoMs 0 no
  // status is asked here, and the one already held decides.
  if (Ok(r) && fStatus_.LowFlow) r = TResultado::tEstanqAprovado;
  return r;
}

TResultado TEquipamentoK7::AutoZero() { return AutoZero(ambiente_.tempos->TimeAutoZero()); }

// Draws air for tempoMs, sends the zero calibration and judges it by the status that follows.
// Success is tAutoZeroOk, not tErrNone, so callers must not test it with Ok().
TResultado TEquipamentoK7::AutoZero(uint32_t tempoMs) {
  TResultado r = Preludio();
  if (!Ok(r)) return r;
  fRotinaAtual_ = TRotinaAtual::traAutoZero;
  Contagem(tempoMs, TModoCount::mdTimeMile);  // the whole time, there as soon as the count-down shows
  if (OnAutoZero) OnAutoZero(true);
  if (!Ok(r = LigaBombaSolenoide(TSelBomba::tSbbBomba_ValvAr))) return r;
  fLoop_ = true;
  r = Aguarda(tempoMs, true, true);
  fLoop_ = false;
  if (!Ok(r)) return r;
  if (!Ok(r = Calibra(TModoCalibracao::tCalZero))) return r;
  // Must come after Calibra, because the verdict below reads the Zero flag from this status; a set
  // flag means failure.
  if (!Ok(r = GetStatus())) return r;
  if (!Ok(r = DesligaBombaSolenoide())) return r;
  r = fStatus_.Zero ? TResultado::tAutoZeroErro : TResultado::tAutoZeroOk;
  if (OnAutoZero) OnAutoZero(false);
  // The verdict is already in r; the result of this check is dropped.
  VerificaEquip();
  return r;
}

// Follows the course of AutoZero, but sends the new-O2 request before the air is drawn and ends
// with the single-point calibration. The verdict comes from BadO2, and success is tO2Ok rather
// than tErrNone.
TResultado TEquipamentoK7::NovoO2() {
  TResultado r = Preludio();
  if (!Ok(r)) return r;
  fRotinaAtual_ = TRotinaAtual::traNovoO2;
  if (!Ok(r = EnviaRecebeDados(RequisicaoNovoO2()))) return r;
  if (!Ok(r = LigaBombaSolenoide(TSelBomba::tSbbBomba_ValvAr))) return r;
  Contagem(ambiente_.tempos->TimeCalibraO2(), TModoCount::mdTimeMile);
  if (OnNovoO2) OnNovoO2(true);
  fLoop_ = true;
  r = Aguarda(ambiente_.tempos->TimeCalibraO2(), true, true);
  fLoop_ = false;
  if (!Ok(r)) return r;
  if (!Ok(r = Calibra(TModoCalibracao::tCalSinglePoint))) return r;
  if (!Ok(r = GetStatus())) return r;
  if (!Ok(r = DesligaBombaSolenoide())) return r;
  r = fStatus_.BadO2 ? TResultado::tO2Erro : TResultado::tO2Ok;
  if (OnNovoO2) OnNovoO2(false);
  VerificaEquip();
  return r;
}

TResultado TEquipamentoK7::GetCalibracao() {
  TResultado r = DesligaBombaSolenoide();
  if (!Ok(r)) return r;
  fRotinaAtual_ = TRotinaAtual::traGetCalibracao;
  // Selects what the next request reads, so the two exchanges must stay in this order.
  if (!Ok(r = EnviaRecebeDados(RequisicaoSelecionaLeituraCalibracao()))) return r;
  return EnviaRecebeDados(RequisicaoLeCalibracao());
}

// Draws air for 60 seconds, then sends the zero and the single-point calibration in that order.
// The outputs are off again on success, before SetCalibracao opens the air valve for the bottle.
TResultado TEquipamentoK7::ZeraParaCalibracao() {
  TResultado r = LigaBombaSolenoide(TSelBomba::tSbbBomba_ValvAr);
  if (!Ok(r)) return r;
  if (OnAutoZero) OnAutoZero(true);
  fLoop_ = true;
  r = Aguarda(kZeroAntesDaCalibracaoMs, true, false);
  fLoop_ = false;
  if (!Ok(r)) return r;
  if (OnAutoZero) OnAutoZero(false);
  if (!Ok(r = Calibra(TModoCalibracao::tCalZero))) return r;
  if (!Ok(r = Calibra(TModoCalibracao::tCalSinglePoint))) return r;
  return DesligaBombaSolenoide();
}

// Readings until the bottle's gas has pushed O2 below 0.2 %. The operator leaves the wait with
// Cancel: the outputs go off and the result is 5.
TResultado TEquipamentoK7::AguardaO2DaGarrafa() {
  // The wait has no time limit; it ends on a failed reading, a cleared flag or low O2.
  fLoop_ = true;
  TResultado r;
  for (;;) {
    r = GetData();
    if (!Ok(r)) break;
    if (OnMsgAguarde) OnMsgAguarde("O2: " + fumetra::numbers::FormatGeneral(fGases_.O2()));
    // Tested before the O2 level, so a cancel counts even if the same reading is already low
    // enough. Otherwise 0.2 keeps waiting and 0.19 ends the wait.
    if (!fLoop_) {
      r = TResultado::tResLoopInterr;
      break;
    }
    if (fGases_.O2() < kO2GarrafaConectada) break;
  }
  fLoop_ = false;
  if (OnMsgAguarde) OnMsgAguarde("");
  if (r == TResultado::tResLoopInterr) DesligaBombaSolenoide();
  return r;
}

// Writes the bottle's values to the bench, zeroes on air, waits for the bottle's gas and lets it
// flow for 30 seconds before the final calibration. An auto-zero and a read-back close the
// procedure. A step that fails ends it, and the later steps are not sent.
TResultado TEquipamentoK7::SetCalibracao(double calHC, double calCO, double calCO2) {
  // Values the bench cannot hold are refused before anything is sent.
  const auto palavras = PalavrasCalibracao(calHC, calCO, calCO2);
  if (!palavras) {
    Log({"SetCalibracao", "HC", "CO", "CO2"},
        {"valores fora da faixa", fumetra::numbers::FormatGeneral(calHC), fumetra::numbers::FormatGeneral(calCO),
         fumetra::numbers::FormatGeneral(calCO2)});
    return TResultado::tErrDesconhecido;
  }
  TResultado r = Preludio();
  if (!Ok(r)) return r;
  fRotinaAtual_ = TRotinaAtual::traSetCalibracao;
  if (!Ok(r = EnviaRecebeDados(RequisicaoGravaCalibracao(*palavras)))) return r;
  if (!Ok(r = EnviaRecebeDados(RequisicaoLeCalibracao()))) return r;
  if (!Ok(r = ZeraParaCalibracao())) return r;
  if (!Ok(r = LigaBombaSolenoide(TSelBomba::tSbbValvAr))) return r;
  if (OnMsg) OnMsg("msgConecteGarrafa", T_TipoMsg::tMsgAviso);
  if (!Ok(r = AguardaO2DaGarrafa())) return r;

  if (OnCalibracao) OnCalibracao(true);
  fLoop_ = true;
  // No requests are sent during these 30 seconds; only the count-down runs.
  r = Aguarda(kGasDaGarrafaMs, false, true);
  if (!Ok(r)) return r;
  fLoop_ = false;
  if (OnCalibracao) OnCalibracao(false);

  if (OnMsgAguarde) OnMsgAguarde("msgProcessandoAlteracoes");
  r = Calibra(TModoCalibracao::tCalHCCOCO2_Final);
  if (OnMsgAguarde) OnMsgAguarde("");
  if (!Ok(r)) return r;
  if (OnMsg) OnMsg("msgFecheGarrafa", T_TipoMsg::tMsgAviso);

  if (!Ok(r = DesligaBombaSolenoide())) return r;
  if (!Ok(r = GetStatus())) return r;
  r = AutoZero(kZeroDepoisDaCalibracaoMs);
  // AutoZero never returns tErrNone, so its own success code is compared.
  if (r != TResultado::tAutoZeroOk) return r;
  if (!Ok(r = GetCalibracao())) return r;
  // The tolerance absorbs the truncation done when the values were written, which takes less than
  // 0.01 from CO and less than 0.1 from CO2: 1.259 reads back as 1.25. HC must match exactly. A
  // mismatch only withholds the message; the result stays tErrNone.
  if (fCalibracao_.HC == calHC && std::fabs(fCalibracao_.CO - calCO) < kToleranciaCalibracao &&
      std::fabs(fCalibracao_.CO2 - calCO2) < kToleranciaCalibracao && OnMsg) {
    OnMsg("msgCalOk", T_TipoMsg::tMsgAviso);
  }
  return TResultado::tErrNone;
}

TResultado TEquipamentoK7::Purga() { return Purga(ambiente_.tempos->TimePurga()); }

// A tempoMs of 0 purges until interrupted, with gas readings going on meanwhile; another value
// purges for that time with a count-down.
TResultado TEquipamentoK7::Purga(uint32_t tempoMs) {
  TResultado r = Preludio();
  if (!Ok(r)) return r;
  if (!Ok(r = LigaBombaSolenoide(TSelBomba::tSbbValvDreno))) return r;
  if (tempoMs != 0) {
    fRotinaAtual_ = TRotinaAtual::traPurga;
    fLoop_ = true;
    Contagem(tempoMs, TModoCount::mdTimeMile);
    if (OnPurga) OnPurga(true);
    r = Aguarda(tempoMs, true, true);
    if (OnPurga) OnPurga(false);
    fLoop_ = false;
  } else {
    r = LeituraContinua(false, 0);  // with the drain valve open until the operator interrupts
  }
  // Only a timed purge that ran to its end arrives with tErrNone. When a timed purge is
  // interrupted, Aguarda has already sent the switch-off.
  if (Ok(r)) r = DesligaBombaSolenoide();
  return r;
}

TResultado TEquipamentoK7::InterromperPurga() {
  // The flag is cleared before the exchange, so the waiting routine finds it clear as soon as it
  // runs again.
  InterromperLoop();
  return DesligaBombaSolenoide();
}

}  // namespace fumetra::services::k7

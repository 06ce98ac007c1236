// Black smoke: the operator's visual answer (gas analyser), or a check by acceleration
// (opacimeter).
#include "engine/normativa.h"
#include "numbers/number_format.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

using domain::TResultado;

namespace {
// A peak absorption above this fails the vehicle for black smoke, 1/m.
constexpr double kOpacidadeMaxFumacaPreta = 7.0;
}  // namespace

// Asks for the probe in the current exhaust. With two or more exhausts the message ends in the
// index plus one, so fEscapAtual 0 shows as 1. The request is recorded even when no message
// callback is set.
void TNormativa::PedeSonda() {
  if (TSelVeic::GI().NumEscapamentos() < 2) {
    Msg("msgInsiraSonda");
  } else if (fCallbacks.OnDllMsg) {
    fCallbacks.OnDllMsg(GetMensagem("msgProximoEscapamento") + std::to_string(fEscapAtual + 1),
                        domain::T_TipoMsg::tMsgAviso);
  }
  fUltimoEscapPedido = static_cast<int32_t>(fEscapAtual);
}

// Shows the message, optionally holds a speed, then asks the operator. A yes to smoke comes back
// only as tReprovadoFumacaPreta; recording the failure in fGeral is left to the caller.
TResultado TNormativa::VerificaFumacaPreta() {
  const TFumacaPreta& fumaca = LimitesAtuais().FumacaPreta();
  Msg(fumaca.Msg);
  if (fumaca.AguardaTempo != 0) {
    const TResultado r = MantemRotacao(fumaca.AguardaTempo, 0, true, false, GetMensagem("msgVerificandoFumacaPreta"),
                                       TContador::Decrescente, fumaca.AguardaEmRotacao, false, 0, 0);
    if (r != TResultado::tErrNone) return r;
  }
  if (fumaca.SolicitaEscapamento) PedeSonda();
  // The second button (Cancel) answers that there is black smoke.
  return Msg(fumaca.MsgConfirmacao, domain::T_TipoMsg::tMsgConfirmacao) == 2 ? TResultado::tReprovadoFumacaPreta
                                                                             : TResultado::tErrNone;
}

// Accelerates, holds the speed and then reads the peak opacity. Smoke above the limit still
// returns tErrNone: the verdict is in fGeral, and other results mean that a step was interrupted
// or failed.
TResultado TNormativa::VerificaFumacaPretaAcel() {
  Msg("msgFumacaPretaAcel2x");
  PedeSonda();
  const TLimites& limites = LimitesAtuais();
  // The lower bound is three quarters of the cut-off speed: 4000 rpm gives 3000. The upper bound
  // stays that of the cut-off window.
  const uint32_t inferior = static_cast<uint32_t>(numbers::RoundHalfEven(0.75 * limites.RotacaoCorte()));
  const uint32_t superior = limites.RCMax();
  TTemposRPM tempos;
  TResultado r = Acelera(tempos, GetMensagem("msgAguardaSemRpmRC"), GetMensagem("msgAcelereDiesel"), true, inferior,
                         superior);
  if (r != TResultado::tErrNone) return r;
  // The same two bounds are given to the acceleration and to this hold. Without them the hold
  // would judge the speed by the regular cut-off window and could restart at speeds the
  // acceleration had accepted.
  r = MantemRotacao(5000, 0, true, true, TextoFumacaPretaAcel(), TContador::Decrescente, TTipoRotacao::rCorte, false,
                    inferior, superior);
  if (r != TResultado::tErrNone) return r;
  domain::TLeituraEquip pico;
  r = fCallbacks.OnDllSolicitaGetDataOpa(pico, true, true);
  if (r != TResultado::tErrNone) return r;
  // The comparison is strict: a peak of exactly 7.0 passes.
  if (pico.Opacidade.OpacInstPico > kOpacidadeMaxFumacaPreta) {
    fGeral->Resultado = TResultadoTeste::resReprovado;
    fGeral->MotivoRepInterr = TMotivoRepInterr::repOpacidadeElevada;
  }
  return TResultado::tErrNone;
}

}  // namespace fumetra::normframework

// Waiting for a settled idle after an acceleration, timing the deceleration.
#include "engine/normativa.h"
#include "phases/cronometro.h"
#include "rpm/supervisao_rpm.h"
#include "runtime/runtime.h"

namespace fumetra::normframework {

using domain::TResultado;

// Deceleration is timed from the first sample below MAMin to the latest one inside the idle range.
// Below MAMin at tick 1000, in idle at 2500 and settled at 3000 gives first 1500 and finally 2000.
TResultado TNormativa::AguardaMLTempo(TTemposRPM& Tempos) {
  Tempos.Desaceleracao = 0;
  if (TesteInterrompido()) return TResultado::tErrNone;
  ExigeFaixaAtingivel(TTipoRotacao::rML, MLMin(), MLMax());
  bool abaixo = false;
  uint64_t inicioAbaixo = 0;
  uint32_t menor = MLMax();
  uint32_t conta = 0;

  TLeituraOficial* leitura = LeituraCorrente();
  // The reading's speed record is emptied so that the deceleration time on the banner belongs to
  // this wait.
  if (leitura) leitura->Geral.Rpm.Inicializa();
  EnviaFaixaRpm(MLMin(), MLMax());
  fLoop = true;
  TResultado resultado = TResultado::tErrNone;
  if (fRpmEnabled) {
    const bool mostraDesaceleracao = LimitesAtuais().TempoMaxDesacel() != 0;
    domain::TLeituraEquip amostra;
    for (;;) {
      const uint32_t desaceleracao = leitura ? leitura->Geral.Rpm.TempoDesaceleracao() : 0;
      Banner(GetMensagem("msgMantenhaML"), 251,
             mostraDesaceleracao && desaceleracao > 0 ? ContadorDecorrido(desaceleracao) : kSemContador);
      resultado = LeAmostra(amostra, true);
      if (resultado != TResultado::tErrNone) break;
      const uint64_t agora = runtime::Current().TickMs();
      const bool emML = EntreLimites(amostra.Rpm, MLMin(), MLMax());
      // The start is recorded once. If that same sample is already in idle, the time stays 0 until
      // the next idle sample.
      if (abaixo && emML) {
        Tempos.Desaceleracao = static_cast<uint32_t>(std::min<uint64_t>(agora - inicioAbaixo, UINT32_MAX));
      } else if (!abaixo && amostra.Rpm < LimitesAtuais().MAMin()) {
        abaixo = true;
        inicioAbaixo = agora;
      }
      if (leitura) leitura->Geral.Rpm.SetAtual(amostra.Rpm);
      // EstavelEmML sees only samples inside the idle range.
      if (emML && EstavelEmML(amostra.Rpm, menor, conta)) break;
      // Leaving on the deceleration timeout keeps tErrNone, so the return value alone does not
      // prove a settled idle.
      if (!fLoop || TimeOutDesaceleracaoAtual() || !fRpmEnabled) break;
    }
  } else {
    // Without speed readings a fixed hold replaces the check for a settled idle, and Desaceleracao
    // stays 0.
    resultado = MantemRotacao(4000, 0, true, true, TextoAguardaSemRpmML(), TContador::Nenhum, TTipoRotacao::rML,
                              false, 0, 0);
  }
  if (!fLoop) resultado = TResultado::tResLoopInterr;
  LimpaBanner();
  return resultado;
}

TResultado TNormativa::AguardaML() {
  TTemposRPM tempos;
  return AguardaMLTempo(tempos);
}

}  // namespace fumetra::normframework

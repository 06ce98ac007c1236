// Capturing the registered idle and cut-off speeds: the speed has to stay in place for a time,
// and the countdown starts again whenever it leaves.
#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "engine/tempo_configurado.h"
#include "phases/cronometro.h"
#include "rpm/supervisao_rpm.h"

namespace fumetra::normframework {

using domain::TResultado;

namespace {
// Only the upper end of the range sent by CapturaRC: its loop tests the lower bound alone.
constexpr uint32_t kRpmMaxCorte = 7000;
}  // namespace

// Registers the idle speed once the samples have stayed inside the range for Tempo without a
// break. With Tempo 5000, a sample outside at 3000 restarts the clock, and a full 5000 ms must
// follow from there.
TResultado TNormativa::CapturaML(uint32_t Tempo) {
  if (TesteInterrompido()) return TResultado::tErrNone;
  ExigeFaixaAtingivel(TTipoRotacao::rML, MLMin(), MLMax());
  // Cleared before sampling, so a capture that ends on an error or an interruption leaves 0 and
  // not an older speed.
  fRpmRegistradoML = 0;
  EnviaFaixaRpm(MLMin(), MLMax());
  const std::string capturando = GetMensagem("msgCapturandoML");
  Banner(capturando, 251, kSemContador);
  fLoop = true;
  TCronometro cronometro;
  domain::TLeituraEquip amostra;
  TResultado resultado = TResultado::tErrNone;
  for (;;) {
    resultado = LeAmostra(amostra, true);
    if (resultado != TResultado::tErrNone || !fLoop) break;
    const bool dentro = EntreLimites(amostra.Rpm, MLMin(), MLMax());
    // Read before the possible restart, so the countdown shows the time at which this sample was
    // judged.
    const uint64_t decorrido = cronometro.Decorrido();
    Banner(dentro ? capturando : GetMensagem("msgMLForaFaixa"), 251, ContadorRestante(Tempo, decorrido));
    if (dentro && decorrido >= Tempo) break;
    if (!dentro) cronometro.Inicia();
    if (!fRpmEnabled) break;
  }
  if (!fLoop) return TResultado::tResLoopInterr;
  if (resultado != TResultado::tErrNone) return resultado;
  // The lowest and highest speeds read start from the captured one, which makes later extremes
  // relative to this capture.
  fRpmRegistradoML = amostra.Rpm;
  fRpmMinLido = amostra.Rpm;
  fRpmMaxLido = amostra.Rpm;
  EnviaFaixaRpm(MLMin(), MLMax());
  return TResultado::tErrNone;
}

// Works like CapturaML, but any speed above idle keeps the clock running. The registered speed is
// not cleared first, so a failed capture leaves the earlier value in place.
TResultado TNormativa::CapturaRC(uint32_t Tempo) {
  if (TesteInterrompido()) return TResultado::tErrNone;
  EnviaFaixaRpm(MLMax(), kRpmMaxCorte);
  const std::string capturando = GetMensagem("msgCapturandoRC");
  Banner(capturando, 251, kSemContador);
  fLoop = true;
  TCronometro cronometro;
  domain::TLeituraEquip amostra;
  TResultado resultado = TResultado::tErrNone;
  for (;;) {
    resultado = LeAmostra(amostra, true);
    if (resultado != TResultado::tErrNone || !fLoop) break;
    const bool acima = amostra.Rpm > MLMax();
    const uint64_t decorrido = cronometro.Decorrido();
    Banner(acima ? capturando : GetMensagem("msgRCForaFaixa"), 251, ContadorRestante(Tempo, decorrido));
    // With a Tempo of 0 the first sample above idle is enough.
    if (acima && decorrido >= Tempo) break;
    if (!acima) cronometro.Inicia();
    if (!fRpmEnabled) break;
  }
  // The peak values close the capture, unless it already ended on an error or an interruption.
  if (resultado == TResultado::tErrNone && fLoop) resultado = fCallbacks.OnDllSolicitaGetDataOpa(amostra, true, true);
  if (!fLoop) return TResultado::tResLoopInterr;
  if (resultado != TResultado::tErrNone) return resultado;
  TLeituraOficial* leitura = LeituraCorrente();
  fRpmRegistradoRC = fRpmEnabled ? amostra.Rpm : LimitesAtuais().RotacaoCorte();
  // The sample was handed to the peak read after the loop, so the speed stored here is the one it
  // holds after that call.
  if (leitura) leitura->Limites.SetRotacaoCorte(amostra.Rpm);
  return TResultado::tErrNone;
}

// Types without a capture, rNil and rMA, return tErrNone and register nothing, so success does not
// mean that a speed was captured.
TResultado TNormativa::CapturaRotacao(TTipoRotacao Tipo) {
  config::TConfGeral& conf = config::TConfGeral::GI();
  switch (Tipo) {
    case TTipoRotacao::rML: return CapturaML(TempoConfigurado(conf.TimeCapturaML()));
    case TTipoRotacao::rCorte:
      // A cut-off speed already in the limits is registered as it is, without sampling or asking
      // the operator to accelerate.
      if (LimitesAtuais().RotacaoCorte() != 0) {
        fRpmRegistradoRC = LimitesAtuais().RotacaoCorte();
        return TResultado::tErrNone;
      }
      return CapturaRC(TempoConfigurado(conf.TimeCapturaRC()));
    case TTipoRotacao::rNil:
    case TTipoRotacao::rMA: break;
  }
  return TResultado::tErrNone;
}

}  // namespace fumetra::normframework

// Waiting for the engine to reach its minimum temperature, at the speed the regulation asks.
#include "engine/normativa.h"
#include "phases/cronometro.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

using domain::TResultado;

// Returns tErrNone once the engine is warm enough, or when temperature is not measured and no
// minimum time is forced. A final idle hold may follow, and then its result is returned.
TResultado TNormativa::AguardaAquecimento() {
  const TTemperatura& t = LimitesAtuais().Temperatura();
  if (fCallbacks.OnDllSetFaixaParam) {
    fCallbacks.OnDllSetFaixaParam("vTemp", domain::TCategoriaParam::Analogico, 0, t.TempMin);
  }
  if (!t.MsgInicial.empty()) Msg(t.MsgInicial);
  fLoop = true;
  domain::TLeituraEquip amostra;
  TResultado r = LeAmostra(amostra, true);
  if (r != TResultado::tErrNone) return r;
  // Captures amostra by reference, so each new sample changes the answer. With fTempEnabled off
  // the engine never counts as cold.
  const auto frio = [&] { return fTempEnabled && amostra.Temp < t.TempMin; };

  // ForceTempoMin makes even a warm engine go through the timed wait.
  if (frio() || t.ForceTempoMin) {
    const bool catalisador = TSelVeic::GI().Catalisador();
    const uint32_t tempoMin = catalisador ? t.AguardaTempoMinCCat : t.AguardaTempoMinSCat;
    const uint32_t tempoMax = catalisador ? t.AguardaTempoMaxCCat : t.AguardaTempoMaxSCat;
    const TTipoRotacao rotacao = catalisador ? t.TipoRotacaoAguardaCCat : t.TipoRotacaoAguardaSCat;
    uint32_t tolerancia = LimiteLeiturasInstaveis();
    if (tempoMin != 0 && amostra.Temp < t.TempMin) Msg("msgTempMinErro");
    // The speed is reached before the timer is created, so the time spent getting there does not
    // count as warm-up. Other speeds need no such step.
    if (rotacao == TTipoRotacao::rML) r = AguardaML();
    if (rotacao == TTipoRotacao::rMA) r = AceleraMA();
    if (r != TResultado::tErrNone) return r;

    const std::string texto = GetMensagem("msgAguardaAquecimento");
    TCronometro cronometro;
    for (;;) {
      r = LeAmostra(amostra, true);
      if (fCallbacks.OnDllProcessaMensagens) fCallbacks.OnDllProcessaMensagens();
      if (r != TResultado::tErrNone) break;
      bool valida = true;
      const TResultadoLocal estado = VerificaRpm(amostra.Rpm, rotacao, tolerancia, valida, false, 0, 0);
      std::string nota;
      if (valida && estado == TResultadoLocal::rpmInstavel) nota = "\r" + GetMensagem("msgRpmInstavel");
      if (valida && estado == TResultadoLocal::rpmFora) nota = "\r" + GetMensagem("msgRpmForaFaixa");
      const uint64_t decorrido = cronometro.Decorrido();
      // A maximum time takes precedence: with tempoMax 600000 and 45000 ms elapsed the banner
      // shows 555000 left. With only a minimum it shows 45000 elapsed, and with neither no
      // counter.
      const int32_t contador = tempoMax != 0   ? ContadorRestante(tempoMax, decorrido)
                               : tempoMin != 0 ? ContadorDecorrido(decorrido)
                                               : kSemContador;
      Banner(texto + nota, 251, contador);
      // Being warm is not enough by itself; the minimum time must have passed too.
      if (!frio() && decorrido >= tempoMin) break;
      // Reaching the maximum ends the wait whatever the temperature; the check after the loop
      // decides whether the engine is still cold.
      if ((tempoMax != 0 && decorrido >= tempoMax) || !fLoop || (!fTempEnabled && !t.ForceTempoMin)) break;
    }
    // A failed read is the host's error, not a cold engine.
    if (r != TResultado::tErrNone) return r;
  }
  if (!fLoop) return TResultado::tResLoopInterr;
  // An engine still cold after the wait is reported as an interruption, with the stop flag cleared
  // to match.
  if (frio()) {
    fLoop = false;
    Msg("msgTempInterrompido");
    return TResultado::tResLoopInterr;
  }
  // The value is a time in milliseconds; 0 or less skips the final idle hold.
  if (t.MantemMLNoFinal >= 1) {
    return MantemRotacao(static_cast<uint32_t>(t.MantemMLNoFinal), 0, true, true, GetMensagem("msgMantenhaML"),
                         TContador::Decrescente, TTipoRotacao::rML, false, 0, 0);
  }
  return TResultado::tErrNone;
}

}  // namespace fumetra::normframework

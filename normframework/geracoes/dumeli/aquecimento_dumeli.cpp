// The oldest generation's wait for the engine's minimum temperature.
#include "geracoes/dumeli/rotinas_dumeli.h"
#include "phases/cronometro.h"

namespace fumetra::normframework {

using domain::TResultado;

TResultado TRotinasDumeli::AguardaAquecimento(TNormativa& m) {
  const TTemperatura& t = m.LimitesAtuais().Temperatura();
  if (m.fCallbacks.OnDllSetFaixaParam) {
    m.fCallbacks.OnDllSetFaixaParam("vTemp", domain::TCategoriaParam::Analogico, t.TempMin, 0);
  }
  if (!t.MsgInicial.empty()) m.Msg(t.MsgInicial);
  // Raised before the first sample so that a stop left from an earlier step does not end this wait
  // at once.
  m.fLoop = true;
  domain::TLeituraEquip amostra;
  TResultado r = m.LeAmostra(amostra, true);
  if (r != TResultado::tErrNone) return r;
  // Captures by reference, so each call judges the latest sample.
  const auto frio = [&] { return amostra.Temp < t.TempMin; };

  // An engine already warm at the first sample skips the whole block, AguardaTempoMin included.
  if (frio()) {
    if (t.AguardaTempoMin != 0) m.Msg("msgTempMinErro");
    if (t.TipoRotacaoAguarda == TTipoRotacao::rML) r = m.AguardaML();
    if (t.TipoRotacaoAguarda == TTipoRotacao::rMA) r = m.AceleraMA();
    if (r != TResultado::tErrNone) return r;

    const std::string texto = m.GetMensagem("msgAguardaAquecimento");
    // Lives outside the loop because VerificaRpm takes it by reference as its counter, which has
    // to last from one sample to the next.
    uint32_t tolerancia = m.LimiteLeiturasInstaveis();
    std::string nota;
    TCronometro cronometro;
    uint64_t decorrido = 0;
    // With a minimum of 30 and a maximum of 120, an engine warm at 10 still waits until 30, and
    // one still cold at 120 leaves the loop. A maximum of 0 sets no upper limit.
    do {
      r = m.LeAmostra(amostra, true);
      if (m.fCallbacks.OnDllProcessaMensagens) m.fCallbacks.OnDllProcessaMensagens();
      // A failed read is the host's error, not a cold engine.
      if (r != TResultado::tErrNone) return r;
      bool valida = true;
      // Registra is false, so a bad speed here only adds a note to the banner and is not recorded
      // as a failure of the test.
      const TResultadoLocal estado =
          m.VerificaRpm(amostra.Rpm, t.TipoRotacaoAguarda, tolerancia, valida, false, 0, 0);
      nota.clear();
      if (estado == TResultadoLocal::rpmInstavel) nota = "\r" + m.GetMensagem("msgRpmInstavel");
      if (estado == TResultadoLocal::rpmFora) nota = "\r" + m.GetMensagem("msgRpmForaFaixa");
      decorrido = cronometro.Decorrido();
      const int32_t contador = t.AguardaTempoMax != 0   ? ContadorRestante(t.AguardaTempoMax, decorrido)
                               : t.AguardaTempoMin != 0 ? ContadorDecorrido(decorrido)
                                                        : kSemContador;
      m.Banner(texto + nota, 251, contador);
    } while ((frio() || decorrido < t.AguardaTempoMin) && (t.AguardaTempoMax == 0 || decorrido < t.AguardaTempoMax) &&
             m.fLoop && m.fTempEnabled);
  }
  // Tested before the temperature, so a stopped wait returns without the msgTempInterrompido
  // message.
  if (!m.fLoop) return TResultado::tResLoopInterr;
  // A cold engine is refused only while fTempEnabled holds; once it is off, the test goes on.
  if (frio() && m.fTempEnabled) {
    m.Msg("msgTempInterrompido");
    return TResultado::tResLoopInterr;
  }
  return TResultado::tErrNone;
}

}  // namespace fumetra::normframework

// Waiting for the residual HC to fall (HC decontamination) and the crankcase decontamination.
#include "engine/normativa.h"
#include "phases/cronometro.h"

namespace fumetra::normframework {

using domain::TResultado;

// Waits until HC is within its limit, Limite ms pass, the loop is stopped or a read fails; a
// Limite of 0 means no time limit. Running out of time returns tErrNone with HCOk false, so the
// caller must look at HCOk. It is written only after a successful read and otherwise keeps the
// caller's value.
TResultado TNormativa::ExecutaDescontaminacaoHC(TTipoRotacao Tipo, uint32_t Limite, bool& HCOk) {
  if (TesteInterrompido()) return TResultado::tErrNone;
  uint32_t tolerancia = LimiteLeiturasInstaveis();
  const TLimites& limites = LimitesAtuais();
  std::string texto;
  TResultado r = TResultado::tErrNone;
  switch (Tipo) {
    case TTipoRotacao::rML:
      EnviaFaixaRpm(MLMin(), MLMax());
      r = AguardaML();
      texto = GetMensagem("msgDescontaminacaoHCML");
      break;
    case TTipoRotacao::rMA:
      EnviaFaixaRpm(limites.MAMin(), limites.MAMax());
      r = AceleraMA();
      texto = GetMensagem("msgDescontaminacaoHCMA");
      break;
    case TTipoRotacao::rNil:
    case TTipoRotacao::rCorte:
      // There is no speed to reach here, so the wait starts at once and the gauge gets a wide
      // range.
      EnviaFaixaRpm(0, 7000);
      texto = GetMensagem("msgDescontaminacaoHCGeral");
      break;
  }
  // An interrupted or failed wait for the speed ends the decontamination with its result.
  if (r != TResultado::tErrNone) return r;

  Banner(texto, 0, kSemContador);
  fLoop = true;
  // Started after the speed has been reached, so Limite covers only the wait for the gases.
  TCronometro cronometro;
  domain::TLeituraEquip amostra;
  std::string notaRpm;
  for (;;) {
    r = LeAmostra(amostra, false);
    if (r == TResultado::tErrNone) {
      bool valida = true;
      // The speed only affects the banner note: a speed outside its window neither restarts the
      // timer nor stops HC from being accepted.
      const TResultadoLocal estado = ChecaRpm(amostra.Rpm, Tipo, tolerancia, valida);
      if (!valida) {
        notaRpm.clear();
      } else {
        EnviaRpm(amostra.Rpm);
        if (estado == TResultadoLocal::rpmFora) notaRpm = "\r" + GetMensagem("msgRpmForaFaixa");
        if (estado == TResultadoLocal::rpmInstavel) notaRpm = "\r" + GetMensagem("msgRpmInstavel");
      }
      // A reading equal to the limit passes.
      HCOk = amostra.Gases.HC() <= limites.HCMaxDescont();
      Banner(texto + notaRpm + (HCOk ? "" : "\r" + GetMensagem("msgHCElevado")), 251, kSemContador);
    }
    if (r != TResultado::tErrNone || !fLoop || HCOk) break;
    // Tested after the sample, so at least one reading is judged however short Limite is.
    if (Limite != 0 && cronometro.Decorrido() >= Limite) break;
  }
  if (!fLoop) return TResultado::tResLoopInterr;
  return r;
}

// Does nothing unless the regulation asks for it. The engine is accelerated first, so the timed
// hold begins only once that step has succeeded; good dilution does not cut the hold short.
TResultado TNormativa::DescontaminaCarter(uint32_t Tempo) {
  if (!LimitesAtuais().Teste().DescontaminacaoCarter || TesteInterrompido()) return TResultado::tErrNone;
  const TResultado r = AceleraMA();
  if (r != TResultado::tErrNone) return r;
  return MantemRotacaoTexto(Tempo, 0, true, true, GetMensagem("msgDescontaminacaoCarterMA"), TContador::Decrescente,
                            TTipoRotacao::rMA, 0, 0);
}

}  // namespace fumetra::normframework

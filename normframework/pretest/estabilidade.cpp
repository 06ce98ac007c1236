// The engine-speed stability checks: the speed is held for a time; an unstable (or, at the
// cut-off speed, also an out-of-window) speed uses up one try and the speed is captured again.
#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "phases/cronometro.h"

namespace fumetra::normframework {

using domain::TResultado;

TResultado TNormativa::LoopEstabilidade(TTipoRotacao Tipo, uint32_t Tempo, uint32_t Tentativas,
                                        const std::string& Texto, bool ForaConsome, uint32_t& UltimaRpm,
                                        TResultadoLocal& Estado) {
  uint32_t tolerancia = LimiteLeiturasInstaveis();
  fLoop = true;
  TCronometro cronometro;
  domain::TLeituraEquip amostra;
  TResultado r = TResultado::tErrNone;
  Estado = TResultadoLocal::rpmOk;
  for (;;) {
    const int32_t restante = ContadorRestante(Tempo, cronometro.Decorrido());
    if (cronometro.Decorrido() < Tempo) Banner(Texto, 0, restante);
    r = LeAmostra(amostra, true);
    if (r != TResultado::tErrNone) break;
    UltimaRpm = amostra.Rpm;
    MarcaEstabilizacao();
    bool valida = true;
    Estado = ChecaRpm(amostra.Rpm, Tipo, tolerancia, valida);
    if (valida) EnviaRpm(amostra.Rpm);
    fGeral->Rpm.Resultado = Estado;
    const bool instavel = Estado == TResultadoLocal::rpmInstavel;
    const bool consome = instavel || (ForaConsome && Estado == TResultadoLocal::rpmFora);
    if (consome) {
      if (Tentativas > 0) --Tentativas;
      if (Tentativas == 0) break;
      Banner(GetMensagem(instavel ? "msgRotacaoInstavel" : "msgRpmForaFaixa"), 0, restante);
      Msg("msgReprovadoRotacao_Repetir");
      r = CapturaRotacao(Tipo);
      // The capture of the retry can be interrupted or fail: that ends the check with its result.
      if (r != TResultado::tErrNone) break;
      Estado = TResultadoLocal::rpmOk;
      cronometro.Inicia();
      continue;
    }
    // No tries at all: the first sample decides, the speed is not held for the whole time.
    if (cronometro.Decorrido() >= Tempo || !fLoop || Tentativas == 0 || Estado == TResultadoLocal::rpmFora) break;
  }
  const bool interrompido = !fLoop;
  fLoop = false;
  return interrompido ? TResultado::tResLoopInterr : r;
}

TResultado TNormativa::VerificaEstabilidadeML(uint32_t Tempo, uint32_t Tentativas) {
  if (TesteInterrompido() || !LimitesAtuais().PreTeste().VerificaEstabilizacaoML) return TResultado::tErrNone;
  TResultado r = AguardaML();
  if (r == TResultado::tErrNone) r = CapturaRotacao(TTipoRotacao::rML);
  if (r != TResultado::tErrNone) return r;
  uint32_t ultima = 0;
  TResultadoLocal estado = TResultadoLocal::rpmOk;
  r = LoopEstabilidade(TTipoRotacao::rML, Tempo, Tentativas, GetMensagem("msgVerEstanML"), false, ultima, estado);
  fGeral->Rpm.MedidoML = ultima;
  LimpaBanner();
  return r;
}

TResultado TNormativa::VerificaEstabilidade(TTipoRotacao Tipo, uint32_t Tempo, uint32_t Tentativas) {
  if (TesteInterrompido() || !LimitesAtuais().PreTeste().VerificaEstabilizacaoCorte) return TResultado::tErrNone;
  if (Tipo != TTipoRotacao::rML && Tipo != TTipoRotacao::rCorte) return TResultado::tErrNone;
  std::string texto;
  TResultado r = TResultado::tErrNone;
  if (Tipo == TTipoRotacao::rML) {
    texto = GetMensagem("msgVerEstanML");
    r = AguardaML();
    if (r == TResultado::tErrNone) r = CapturaRotacao(TTipoRotacao::rML);
    if (r == TResultado::tErrNone) EnviaFaixaRpm(MLMin(), MLMax());
  } else {
    texto = GetMensagem("msgVerEstanRC");
    // An interrupted or failed capture of the cut-off speed ends the check with its result.
    r = CapturaRotacao(TTipoRotacao::rCorte);
    if (r == TResultado::tErrNone) {
      const TLimites& limites = LimitesAtuais();
      EnviaFaixaRpm(limites.RCMin(), limites.RCMax());
      TTemposRPM tempos;
      r = Acelera(tempos, GetMensagem("msgAguardaSemRpmRC"), GetMensagem("msgAcelereDiesel"), true, 0, 0);
    }
  }
  if (r != TResultado::tErrNone) return r;
  uint32_t ultima = 0;
  TResultadoLocal estado = TResultadoLocal::rpmOk;
  r = LoopEstabilidade(Tipo, Tempo, Tentativas, texto, true, ultima, estado);
  GuardaRpmEstabilidade(Tipo, ultima, estado);
  LimpaBanner();
  return r;
}

void TNormativa::GuardaRpmEstabilidade(TTipoRotacao Tipo, uint32_t UltimaRpm, TResultadoLocal Estado) {
  if (Tipo == TTipoRotacao::rML) fGeral->Rpm.MedidoML = UltimaRpm;
  if (Tipo == TTipoRotacao::rCorte) fGeral->Rpm.ResultadoRC = Estado;
}

}  // namespace fumetra::normframework

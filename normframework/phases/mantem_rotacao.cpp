// Holding the engine at a speed for a time: the hold starts again from zero whenever the speed
// leaves its window, and a hold that waits for the gases ends as soon as the dilution is in order.
#include <optional>

#include "engine/normativa.h"
#include "phases/cronometro.h"
#include "phases/instrucao_retencao.h"

namespace fumetra::normframework {

using domain::TResultado;

namespace {

// The gauge range of one hold. Enviar says whether the range goes to the gauge at all; Min and Max
// start from the window of the speed and may then be replaced by the caller's bounds.
struct JanelaFase {
  bool Enviar = false;
  uint32_t Min = 0;
  uint32_t Max = 0;
};

// Gives an empty view for a speed with no instruction, which the caller tests before it looks up
// any message.
std::string_view ChaveMantenha(TTipoRotacao tipo) {
  switch (tipo) {
    case TTipoRotacao::rML: return "msgMantenhaML";
    case TTipoRotacao::rMA: return "msgMantenhaMA";
    case TTipoRotacao::rCorte: return "msgMantenhaRC";
    case TTipoRotacao::rNil: break;
  }
  return {};
}

}  // namespace

std::string TNormativa::SufixoMantemRotacao(const std::string& Texto, TTipoRotacao Tipo) {
  // A hold at no particular speed has no instruction: its banner is the caller's text alone.
  const std::string_view chave = ChaveMantenha(Tipo);
  return chave.empty() ? std::string() : LinhaInstrucaoRetencao(Texto, GetMensagem(chave));
}

// Holds until Tempo ms have passed since the last sample with a bad speed. A completed hold and an
// early end on good dilution both return tErrNone, so the caller cannot tell them apart by the
// result. A Tempo of 0 skips the loop.
TResultado TNormativa::MantemRotacao(uint32_t Tempo, int32_t Deslocamento, bool LeAmostras, bool MostraCalculados,
                                     const std::string& Texto, TContador Contador, TTipoRotacao Tipo,
                                     bool SaiComDiluicaoOk, uint32_t Min, uint32_t Max) {
  if (TesteInterrompido()) return TResultado::tErrNone;
  // Stays empty unless the equipment is the gas analyser and a fuel is known. Without it no
  // computed values are sent and the dilution exit never fires, so the hold runs its whole time.
  std::optional<TGasesCalculados> calculados;
  if (AnalisadorGases()) {
    if (const config::TCombustivel* combustivel = CombustivelAtual()) calculados.emplace(combustivel);
  }

  const TLimites& limites = LimitesAtuais();
  JanelaFase janela;
  switch (Tipo) {
    case TTipoRotacao::rML: janela = {true, MLMin(), MLMax()}; break;
    case TTipoRotacao::rMA: janela = {true, limites.MAMin(), limites.MAMax()}; break;
    case TTipoRotacao::rCorte: janela = {true, limites.RCMin(), limites.RCMax()}; break;
    // A hold at no particular speed keeps the gauge as it is, unless the caller gives bounds.
    case TTipoRotacao::rNil: janela = {Min != 0 || Max != 0, 0, 7000}; break;
  }
  // A bound of 0 means "not given", and each side is replaced on its own: for rNil with Min 0 and
  // Max 3000 the gauge shows 0 to 3000.
  if (Min != 0) janela.Min = Min;
  if (Max != 0) janela.Max = Max;
  // Checked before the loop because a bad speed restarts the timer: a window the engine cannot
  // reach could keep the hold from finishing.
  if (LeAmostras && Tipo != TTipoRotacao::rNil) ExigeFaixaAtingivel(Tipo, janela.Min, janela.Max);
  const std::string sufixo = SufixoMantemRotacao(Texto, Tipo);

  uint32_t tolerancia = LimiteLeiturasInstaveis();
  if (janela.Enviar) EnviaFaixaRpm(janela.Min, janela.Max);

  TResultadoLocal estado = TResultadoLocal::rpmOk;
  domain::TLeituraEquip amostra;
  // One sample is taken ahead of the loop, so that gases already in order end the hold before any
  // banner or timer.
  if (LeAmostras && SaiComDiluicaoOk && MostraCalculados) {
    const TResultado r = LeAmostra(amostra, true);
    if (r != TResultado::tErrNone) return r;
    if (calculados) {
      calculados->SetGases(amostra.Gases);
      if (FatorDiluicaoOk(*calculados)) return TResultado::tErrNone;
    }
  }

  TResultado resultado = TResultado::tErrNone;
  TCronometro cronometro;
  // This is the stop flag: clearing it while the hold runs ends the loop and turns the result into
  // tResLoopInterr.
  fLoop = true;
  while (cronometro.Decorrido() < Tempo && fLoop) {
    std::string banner = Texto;
    // With no samples there is no speed to judge, so the timer is never restarted. The wait step
    // lets the host process its messages between banners.
    if (!LeAmostras) {
      Banner(banner, 251, kSemContador);
      EsperaPasso();
      continue;
    }
    // Here estado is still the verdict on the previous sample. After a bad one the warning stays
    // on screen until a good sample arrives.
    if (estado == TResultadoLocal::rpmOk) {
      Banner(banner + sufixo, 0, ContadorDaFase(Contador, Tempo, cronometro.Decorrido(), Deslocamento));
    }
    resultado = LeAmostra(amostra, true);
    if (resultado != TResultado::tErrNone) break;
    bool valida = true;
    estado = VerificaRpm(amostra.Rpm, Tipo, tolerancia, valida, false, Min, Max);
    if (valida) EnviaRpm(amostra.Rpm);
    if (estado != TResultadoLocal::rpmOk) {
      // With Tempo 5000, a bad speed at 4800 ms sets the elapsed time back to 0 and the full 5000
      // ms must be held again.
      cronometro.Inicia();
      banner += "\r" + GetMensagem(estado == TResultadoLocal::rpmFora ? "msgRpmForaFaixa" : "msgRpmInstavel");
      Banner(banner, 251, kSemContador);
    }
    if (MostraCalculados && calculados) {
      calculados->SetGases(amostra.Gases);
      EnviaCalculados(*calculados);
      if (SaiComDiluicaoOk && FatorDiluicaoOk(*calculados)) break;
    }
  }
  // Tested before the read result, so an interruption wins over a read error.
  if (!fLoop) return TResultado::tResLoopInterr;
  return resultado;
}

// Passes false for the dilution exit, so good gases never shorten this hold.
TResultado TNormativa::MantemRotacaoTexto(uint32_t Tempo, int32_t Deslocamento, bool LeAmostras, bool MostraCalculados,
                                          const std::string& Texto, TContador Contador, TTipoRotacao Tipo, uint32_t Min,
                                          uint32_t Max) {
  return MantemRotacao(Tempo, Deslocamento, LeAmostras, MostraCalculados, Texto, Contador, Tipo, false, Min, Max);
}

// Waits up to 15 s of steady speed for the dilution to fall within its limit. Running out of time
// also returns tErrNone, so success does not prove that the dilution is in order.
TResultado TNormativa::AguardaGases(TTipoRotacao Tipo) {
  return MantemRotacao(15000, 0, true, true, GetMensagem("msgAguardaGases"), TContador::Nenhum, Tipo, true, 0, 0);
}

}  // namespace fumetra::normframework

// The oldest generation's measurement of one speed with its retries.
#include "geracoes/dumeli/rotinas_dumeli.h"
#include "measure/proxima_tentativa.h"
#include "runtime/runtime.h"

namespace fumetra::normframework {

using domain::TResultado;

TResultado TRotinasDumeli::MedeGasesTentativas(TNormativa& m, TTipoRotacao Rpm, uint32_t& Tempo, uint32_t TempoTotal,
                                               int32_t Media, int32_t Delay) {
  TLeituraOficial* leitura = m.LeituraCorrente();
  if (!leitura || m.TesteInterrompido()) return TResultado::tErrNone;
  const TLimites& limites = leitura->Limites;
  uint32_t n = Rpm == TTipoRotacao::rMA ? limites.EnsaioMA().Tentativas : limites.EnsaioML().Tentativas;
  m.fLoop = true;
  const uint32_t base = Tempo;
  TGeral& geral = leitura->Geral;
  for (;;) {
    TResultado r = m.MedeGases(Tempo, TempoTotal, Rpm, Media, Delay);
    if (r != TResultado::tErrNone) return r;
    const bool diluida = geral.MotivoRepInterr == TMotivoRepInterr::inFatorDilElevado;
    const bool aprovada = (Rpm == TTipoRotacao::rMA ? leitura->GasesCalculadosMA : leitura->GasesCalculadosML).Aprovado;
    if (diluida) {
      if (m.fTentativasDiluicao > 0) --m.fTentativasDiluicao;
    } else if (!aprovada && n > 0) {
      // The next attempt counts down from the start again; a dilution retry goes on from here.
      --n;
      Tempo = base;
    }
    geral.DataHora = runtime::Current().Now();
    const uint32_t diluicoes = m.fTentativasDiluicao > 0 ? static_cast<uint32_t>(m.fTentativasDiluicao) : 0;
    m.AvaliaResultadoGases(TentativasQueSeguem(n, diluicoes), diluicoes);
    if (diluicoes > 0 && diluida) {
      r = m.AguardaGases(Rpm);
      // An instrument's error while waiting for the gases ends the measurement with it.
      if (r != TResultado::tErrNone && m.fLoop) return r;
    }
    if (!RepeteTentativa({m.fLoop, diluida, aprovada, n, diluicoes, geral.MotivoRepInterr, geral.Resultado})) break;
  }
  if (!m.fLoop) return TResultado::tResLoopInterr;
  TGeral& teste = *m.fGeral;
  if (teste.Resultado != TResultadoTeste::resReprovado && MedicaoPodeSobrescrever(teste.MotivoRepInterr)) {
    teste.Resultado = geral.Resultado;
  }
  return TResultado::tErrNone;
}

}  // namespace fumetra::normframework

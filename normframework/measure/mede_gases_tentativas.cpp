// The measurement of one speed as the procedures run it: attempts after a failed sample, the
// dilution retries after a diluted one, the operator's messages and the test's verdict.
#include <algorithm>

#include "engine/normativa.h"
#include "measure/proxima_tentativa.h"
#include "runtime/runtime.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

using domain::TResultado;

// Works on the result of the attempt just ended: an interrupted one is handled by its reason and
// returns before the gas verdict. Both counts are the attempts still to come, so 0 means that this
// one was the last.
void TNormativa::AvaliaResultadoGases(uint32_t Tentativas, uint32_t TentativasDiluicao) {
  TLeituraOficial* leitura = LeituraCorrente();
  if (TesteInterrompido() || !leitura) return;
  TGeral& reading = leitura->Geral;
  if (reading.Interrompido) {
    if (reading.MotivoRepInterr == TMotivoRepInterr::inCO2Baixo) {
      Msg("msgInCO2Baixo");
    } else if (reading.MotivoRepInterr == TMotivoRepInterr::inFatorDilElevado && !fGeral->FatorDiluicaoElevado) {
      if (TentativasDiluicao > 0) {
        Msg("msgInFatorDilElevado_Repetir");
      } else {
        // Still diluted after the last retry: the reading and the test fail on the dilution.
        for (TGeral* g : {fGeral.get(), &reading}) {
          g->Resultado = TResultadoTeste::resReprovado;
          g->FatorDiluicaoElevado = true;
        }
      }
    }
    return;
  }
  // Only a motorcycle goes on to the retry message and the failed verdict; for other vehicles the
  // test's result is left to MedeGasesTentativas.
  if (leitura->GasesCalculadosML.Aprovado || TSelVeic::GI().Tipo() != TCategoriaVeiculo::Moto) return;
  if (Tentativas > 0) {
    // The retry takes back only a gas failure: a failure for another reason stays.
    if (MedicaoPodeSobrescrever(fGeral->MotivoRepInterr)) fGeral->Resultado = TResultadoTeste::resSemMedicao;
    reading.Resultado = TResultadoTeste::resSemMedicao;
    Msg("msgReprovadoLimites_Repetir");
  } else if (fGeral->Resultado == TResultadoTeste::resSemMedicao) {
    // After the last attempt, only a test still without a result is failed here; a result already
    // set stays.
    fGeral->Resultado = TResultadoTeste::resReprovado;
  }
}

// Repeats MedeGases until RepeteTentativa says stop, then carries the reading's result to the
// test. A speed that the category does not test returns without error and leaves Tempo untouched.
TResultado TNormativa::MedeGasesTentativas(TTipoRotacao Rpm, uint32_t& Tempo, uint32_t TempoTotal, int32_t Media,
                                           int32_t Delay) {
  TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura || TesteInterrompido()) return TResultado::tErrNone;
  const TLimites& limites = leitura->Limites;
  if ((Rpm == TTipoRotacao::rMA && !limites.Teste().EnsaioMA) ||
      (Rpm == TTipoRotacao::rML && !limites.Teste().EnsaioML)) {
    return TResultado::tErrNone;
  }
  uint32_t n = Rpm == TTipoRotacao::rMA ? limites.EnsaioMA().Tentativas : limites.EnsaioML().Tentativas;
  fLoop = true;
  uint32_t t = Tempo;
  TResultado r = TResultado::tErrNone;
  TGeral& geral = leitura->Geral;
  for (;;) {
    // Each attempt gets the full time again, because MedeGases reduces t to what is left. With
    // Tempo 30000, an attempt ending at 12000 leaves t at 18000, yet the next starts from 30000.
    t = Tempo;
    r = MedeGases(t, TempoTotal, Rpm, Media, Delay);
    if (r != TResultado::tErrNone) return r;
    const bool diluida = geral.MotivoRepInterr == TMotivoRepInterr::inFatorDilElevado;
    bool aprovada = true;
    if (diluida) {
      // A diluted attempt uses up a dilution retry and not one of the n attempts. The dilution
      // count is a member that this method does not reset, so calls share it.
      if (fTentativasDiluicao > 0) --fTentativasDiluicao;
    } else {
      aprovada = (Rpm == TTipoRotacao::rMA ? leitura->GasesCalculadosMA : leitura->GasesCalculadosML).Aprovado;
      if (!aprovada && n > 0) --n;
    }
    geral.DataHora = runtime::Current().Now();
    // A count below zero must become 0 before the cast, or it would turn into a huge unsigned
    // number of retries.
    const uint32_t diluicoes = fTentativasDiluicao > 0 ? static_cast<uint32_t>(fTentativasDiluicao) : 0;
    AvaliaResultadoGases(TentativasQueSeguem(n, diluicoes), diluicoes);
    // The wait comes only before a dilution retry; when none is left, the loop goes straight to
    // its stop check.
    if (diluicoes > 0 && diluida) {
      r = AguardaGases(Rpm);
      // The wait between attempts can be interrupted or fail like any phase.
      if (r != TResultado::tErrNone) return r;
    }
    if (!RepeteTentativa({fLoop, diluida, aprovada, n, diluicoes, geral.MotivoRepInterr, geral.Resultado})) break;
  }
  if (!fLoop) r = TResultado::tResLoopInterr;
  // With several exhausts judged by their average, one exhaust's result must not decide the test,
  // so it is not copied. Otherwise it is copied, but never over a test that has already failed.
  if (FLimitesOfMediaEscap && TSelVeic::GI().NumEscapamentos() > 1) {
    JulgaMediaEscapamentos(Rpm);
  } else if (fGeral->Resultado != TResultadoTeste::resReprovado && MedicaoPodeSobrescrever(fGeral->MotivoRepInterr)) {
    fGeral->Resultado = geral.Resultado;
  }
  // Only the last attempt's remaining time reaches the caller; the error returns above leave Tempo
  // as it was.
  Tempo = t;
  return r;
}

// Adds the current exhaust's gases to the average of its fuel and speed, and judges that average
// once the last exhaust is in.
void TNormativa::JulgaMediaEscapamentos(TTipoRotacao Rpm) {
  TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura) return;
  // One average per fuel of the vehicle, made before the first measurement that needs it.
  const size_t combustiveis = static_cast<size_t>(std::max(TSelVeic::GI().Combustiveis().Count(), 1));
  // The list only grows, so averages already collected are kept. It must be resized before the
  // reference below is taken, as a resize can move the elements.
  if (FMediaGasesEscapamentos.size() < std::max<size_t>(combustiveis, vIndexCombAtual + 1)) {
    FMediaGasesEscapamentos.resize(std::max<size_t>(combustiveis, vIndexCombAtual + 1));
  }
  TMediaGasesEscapamentos& media = FMediaGasesEscapamentos[vIndexCombAtual];
  TGasesCalculadosMedia& lista = media.Media(Rpm);
  lista.Combustivel = &leitura->Combustivel;
  lista.Insert(Rpm == TTipoRotacao::rMA ? leitura->GasesCalculadosMA : leitura->GasesCalculadosML);
  // Exhausts count from 0: with two, the call for exhaust 0 returns here and the call for exhaust
  // 1 goes on to the verdict.
  if (fEscapAtual + 1 != TSelVeic::GI().NumEscapamentos()) return;

  TGasesCalculados calculados = lista.Calculados();
  std::vector<std::string> falhas;
  if (VerificaLimites(calculados, falhas, Rpm) == TResultadoLocal::limErro) {
    media.SetResultado(TResultadoTeste::resReprovado);
    // The result is decided on the reason as it stood before this failure; the next line then
    // records the gas reason only if no other is set.
    if (MedicaoPodeSobrescrever(fGeral->MotivoRepInterr)) fGeral->Resultado = TResultadoTeste::resReprovado;
    if (fGeral->MotivoRepInterr == TMotivoRepInterr::inNil) fGeral->MotivoRepInterr = TMotivoRepInterr::repGases;
    return;
  }
  // The fuel's result is shared by its speeds, so a pass at one speed must not erase a failure at
  // the other.
  if (media.Resultado() != TResultadoTeste::resReprovado) media.SetResultado(TResultadoTeste::resAprovado);
  if (fGeral->Resultado != TResultadoTeste::resReprovado && fGeral->MotivoRepInterr == TMotivoRepInterr::inNil) {
    fGeral->Resultado = TResultadoTeste::resAprovado;
  }
}

// Any speed other than rMA takes the idle settings. X is passed on as the total time, a second
// ceiling at which MedeGases stops sampling even if Tempo is longer.
TResultado TNormativa::ExecutaEnsaio(TTipoRotacao Tipo, uint32_t& Tempo, uint32_t X) {
  const TLimites& limites = LimitesAtuais();
  const TEnsaio& ensaio = Tipo == TTipoRotacao::rMA ? limites.EnsaioMA() : limites.EnsaioML();
  return MedeGasesTentativas(Tipo, Tempo, X, ensaio.Media, ensaio.DelayMedicao);
}

}  // namespace fumetra::normframework

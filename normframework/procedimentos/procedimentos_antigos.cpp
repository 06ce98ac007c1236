/*
 * Runs the older gas tests of cars and motorcycles through one shared walk over exhausts and
 * fuels. The pre-test creates the first reading, and PercorreLeituras then calls back here for
 * each exhaust and fuel. For a car, each fuel goes through decontamination, the accelerated check,
 * the return to idle and the idle measurement; a motorcycle has the idle measurement alone.
 * Verdicts gather in fGeral, while the returned code says how the procedure ended.
 */
#include "procedimentos/procedimentos_antigos.h"

#include <string>

#include "selveic/sel_veic.h"

namespace fumetra::normframework {

using domain::TResultado;
using domain::T_TipoMsg;

namespace {

// The moving-average window of the idle measurement, in ms.
constexpr int32_t kMediaMarchaLenta = 5000;

}  // namespace

TProcedimentosAntigos::TProcedimentosAntigos(const TVarianteAntiga& variante) : variante_(variante) {}

TResultado TProcedimentosAntigos::AnunciaEscapamento() {
  if (TSelVeic::GI().NumEscapamentos() < 2) return VerificaSonda();
  fCallbacks.OnDllMsg(GetMensagem("msgProximoEscapamento") + std::to_string(fEscapAtual + 1), T_TipoMsg::tMsgAviso);
  return TResultado::tErrNone;
}

uint32_t TProcedimentosAntigos::NumeroEscapamentos() const { return TSelVeic::GI().NumEscapamentos(); }

uint32_t TProcedimentosAntigos::NumeroCombustiveis() const {
  return static_cast<uint32_t>(TSelVeic::GI().Combustiveis().Count());
}

bool TProcedimentosAntigos::PreTesteComAvisos(TResultado& resultado) {
  // PercorreLeituras restarts the exhaust and fuel indices itself but only increments
  // fLeituraAtual, so that one depends on this reset.
  fEscapAtual = vIndexCombAtual = fLeituraAtual = 0;
  NovaLeituraOficial();
  resultado = ExecutaPreTeste();
  if (resultado != TResultado::tErrNone) return false;
  // Out of range: the test has failed and is saved; unstable: the procedure goes on.
  return !AvisaResultadoRpm();
}

TResultado TProcedimentosAntigos::MedeMarchaLenta() {
  const TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura) return TResultado::tErrNone;
  const TEnsaio& ensaio = leitura->Limites.EnsaioML();
  uint32_t tempo = static_cast<uint32_t>(ensaio.Tempo);
  return MedeGasesTentativas(TTipoRotacao::rML, tempo, tempo, kMediaMarchaLenta, ensaio.DelayMedicao);
}

TResultado TProcedimentosAntigos::ProcedimentoMoto() {
  return ProcedimentoMotoCom([this] { return MedeMarchaLenta(); });
}

TResultado TProcedimentosAntigos::ProcedimentoCarro() {
  TResultado resultado = TResultado::tErrNone;
  if (!PreTesteComAvisos(resultado)) return resultado;
  // One allowance of late decelerations for the whole test; 0 wraps round, so the attempts go on
  // until the engine returns to idle in time or the operator stops.
  uint16_t tentativasDesacel = LeituraCorrente() ? LeituraCorrente()->Limites.TentativasDesacel() : 1;
  // The allowance is captured by reference so that attempts spent on one fuel stay spent for the
  // next.
  return PercorreLeituras([this] { return AnunciaEscapamento(); },
                          [this, &tentativasDesacel](TResultado& r) { return MedeCombustivelCarro(tentativasDesacel, r); });
}

bool TProcedimentosAntigos::MedeCombustivelCarro(uint16_t& tentativasDesacel, TResultado& resultado) {
  const TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura) return true;
  resultado = DescontaminaCarter(leitura->Limites.TempoDescont2500());
  if (resultado != TResultado::tErrNone || fGeral->Interrompido) return false;
  for (;;) {
    resultado = VerificaInjecaoAr();
    if (resultado != TResultado::tErrNone) return false;
    resultado = AguardaML();
    if (resultado != TResultado::tErrNone) return false;
    // Only a late deceleration costs an attempt, as the test short-circuits. With an allowance of
    // 3, two late returns repeat the accelerated check (3 to 2, 2 to 1) and the third reaches 0
    // and leaves the loop.
    if (!TimeOutDesaceleracaoAtual() || --tentativasDesacel == 0) break;
  }
  // Still late here means that the allowance ran out.
  if (TimeOutDesaceleracaoAtual()) {
    fGeral->Resultado = TResultadoTeste::resReprovado;
    fGeral->MotivoRepInterr = TMotivoRepInterr::repTempoDesaceleracao;
    resultado = TResultado::tErrNone;
    return false;
  }
  resultado = MedeMarchaLenta();
  return !EncerraMedicao(resultado);
}

}  // namespace fumetra::normframework

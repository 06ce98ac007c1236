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

TProcedimentosAntigos::TProcedimentosAntigos(const TGeracao& geracao, const TVarianteAntiga& variante)
    : TProcedimentosOficiais(geracao), variante_(variante) {}

TResultado TProcedimentosAntigos::AnunciaEscapamento() {
  if (TSelVeic::GI().NumEscapamentos() < 2) return VerificaSonda();
  fCallbacks.OnDllMsg(GetMensagem("msgProximoEscapamento") + std::to_string(fEscapAtual + 1), T_TipoMsg::tMsgAviso);
  return TResultado::tErrNone;
}

template <class PorCombustivel>
TResultado TProcedimentosAntigos::PercorreLeituras(PorCombustivel&& porCombustivel) {
  const TSelVeic& selVeic = TSelVeic::GI();
  const uint32_t escapamentos = selVeic.NumEscapamentos();
  const uint32_t combustiveis = static_cast<uint32_t>(selVeic.Combustiveis().Count());
  TResultado resultado = TResultado::tErrNone;
  fLoop = true;
  for (fEscapAtual = 0; fEscapAtual < escapamentos && fLoop;) {
    resultado = AnunciaEscapamento();
    if (resultado != TResultado::tErrNone) return resultado;
    for (vIndexCombAtual = 0; vIndexCombAtual < combustiveis && fLoop;) {
      if (TLeituraOficial* leitura = LeituraCorrente()) leitura->Geral.Resultado = TResultadoTeste::resAprovado;
      AnunciaCombustivel();
      if (!porCombustivel(resultado)) return resultado;
      ++fLeituraAtual;
      if (++vIndexCombAtual < combustiveis) NovaLeituraOficial();
    }
    vIndexCombAtual = 0;
    if (++fEscapAtual < escapamentos) NovaLeituraOficial();
  }
  return fLoop ? TResultado::tErrNone : TResultado::tResLoopInterr;
}

TResultado TProcedimentosAntigos::MedeMarchaLenta() {
  const TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura) return TResultado::tErrNone;
  const TEnsaio& ensaio = leitura->Limites.EnsaioML();
  uint32_t tempo = static_cast<uint32_t>(ensaio.Tempo);
  return MedeGasesTentativas(TTipoRotacao::rML, tempo, tempo, kMediaMarchaLenta, ensaio.DelayMedicao);
}

TResultado TProcedimentosAntigos::ProcedimentoMoto() {
  fEscapAtual = vIndexCombAtual = fLeituraAtual = 0;
  NovaLeituraOficial();
  TResultado resultado = ExecutaPreTeste();
  if (resultado != TResultado::tErrNone) return resultado;
  // Out of range: the test has failed and is saved; unstable: the procedure goes on.
  if (AvisaResultadoRpm()) return TResultado::tErrNone;
  fCallbacks.OnDllMostraPaineis(true, true);
  return PercorreLeituras([this](TResultado& r) {
    r = MedeMarchaLenta();
    return !EncerraMedicao(r);
  });
}

TResultado TProcedimentosAntigos::ProcedimentoCarro() {
  fEscapAtual = vIndexCombAtual = fLeituraAtual = 0;
  NovaLeituraOficial();
  TResultado resultado = ExecutaPreTeste();
  if (resultado != TResultado::tErrNone) return resultado;
  if (AvisaResultadoRpm()) return TResultado::tErrNone;
  // One allowance of late decelerations for the whole test; 0 wraps round, so the attempts go on
  // until the engine returns to idle in time or the operator stops.
  uint16_t tentativasDesacel = LeituraCorrente() ? LeituraCorrente()->Limites.TentativasDesacel() : 1;
  return PercorreLeituras([this, &tentativasDesacel](TResultado& r) { return MedeCombustivelCarro(tentativasDesacel, r); });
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
    if (!TimeOutDesaceleracaoAtual() || --tentativasDesacel == 0) break;
  }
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

/*
 * Runs the official test for a car or a motorcycle. ExecutaOficial picks the procedure from the
 * vehicle answer; the procedure makes sure that limits exist, then hands the measuring to
 * MedeGasesDoVeiculo with its own options. When limits are missing, the car returns to the
 * selection while the motorcycle test ends. The answers are read from the TSelVeic singleton at
 * each use.
 */
#include "arvelo/resolucao.h"

#include "exports/regulation_class.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

using domain::TResultado;
using domain::T_TipoMsg;

namespace {
constexpr const char* kSemDiluicao = "vDiluicao";
constexpr const char* kLayoutSemDiluicao = "modelo_rel_no_dil\\";
}  // namespace

TResolucao& TResolucao::GI() {
  static TResolucao engine;
  return engine;
}

TResultado TResolucao::ExecutaOficial() {
  TResultado resultado = TResultado::tErrNone;
  switch (TSelVeic::GI().Tipo()) {
    case TCategoriaVeiculo::Carro: resultado = ProcedimentoCarro(); break;
    case TCategoriaVeiculo::Moto: resultado = ProcedimentoMoto(); break;
    default: return TResultado::tErrNone;  // no procedure for this category: nothing measured, nothing saved
  }
  // An interrupted procedure also gets here, so DeveSalvar decides on tResLoopInterr too.
  if (DeveSalvar(resultado)) SalvaResultados();
  return resultado;
}

TRotacoesDoTeste TResolucao::RotacoesDoProcedimento(TCategoriaVeiculo categoria, const TLimites& limites) const {
  TRotacoesDoTeste rotacoes = TNormativa::RotacoesDoProcedimento(categoria, limites);
  // Only Acelerada is replaced, and only with the gas analyser; otherwise the inherited speeds
  // stand. A car without EnsaioMA gets false.
  if (AnalisadorGases()) rotacoes.Acelerada = categoria == TCategoriaVeiculo::Carro && limites.Teste().EnsaioMA;
  return rotacoes;
}

bool TResolucao::LimitesEncontradosOuNovaSelecao() {
  // Every successful PreparaTeste is followed by a new search for limits, so the loop ends only
  // when they are found or the preparation returns false.
  while (!NovaLeituraOficial()) {
    fCallbacks.OnDllMsg(GetMensagem("msgLimitesNaoEncontrados"), T_TipoMsg::tMsgErro);
    if (!PreparaTeste()) return false;
  }
  return true;
}

void TResolucao::AplicaInjecaoArTurbo() {
  if (TSelVeic::GI().InjArTurbo()) {
    SetIgnorarVar(kSemDiluicao);
    FModeloRelDir = kLayoutSemDiluicao;
    SetValorCampoAdd1(GetMensagem("msgInjArTurboFabrica"));
  } else {
    // The engine lives on between tests, so a car without turbo injection must undo what an
    // earlier one set.
    SetIgnorarVar({});
    FModeloRelDir.clear();
  }
}

// The probe comes out at the start of every exhaust and is asked for again for each fuel; no
// crankcase decontamination and no diagnostic line.
TResultado TResolucao::ProcedimentoCarro() {
  ZeraIndices();
  if (!LimitesEncontradosOuNovaSelecao()) return TResultado::tResLoopInterr;
  AplicaInjecaoArTurbo();
  return MedeGasesDoVeiculo({.acelerada = true, .retiraSondaPorEscapamento = true, .sondaPorCombustivel = true});
}

bool TResolucao::CombustivelPermitidoDoisTempos() const {
  const TSelVeic& selVeic = TSelVeic::GI();
  if (selVeic.Tempos() != 2) return true;
  const auto* combustivel = selVeic.Combustiveis().Comb(0);
  // Codes 1 and 2 together are refused, as is a single fuel of code 2; the order of the checks
  // keeps a null fuel from being read.
  return selVeic.Combustiveis().Count() == 1 && combustivel && combustivel->Codigo == 1;
}

TResultado TResolucao::ProcedimentoMoto() {
  ZeraIndices();
  // Checked before the limits are looked up, so a refused fuel gets its own message and no reading
  // is created.
  if (!CombustivelPermitidoDoisTempos()) {
    fCallbacks.OnDllMsg(GetMensagem("msgLimitesNaoEncontradosComb"), T_TipoMsg::tMsgErro);
    return TResultado::tResLoopInterr;
  }
  if (!NovaLeituraOficial()) {
    fCallbacks.OnDllMsg(GetMensagem("msgLimitesNaoEncontrados"), T_TipoMsg::tMsgErro);
    return TResultado::tResLoopInterr;
  }
  return MedeGasesDoVeiculo({.mostraPaineis = true});
}

}  // namespace fumetra::normframework

FUMETRA_REGULATION_CLASS(fumetra::normframework::TResolucao)

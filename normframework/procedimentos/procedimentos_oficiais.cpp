/*
 * Carries out the official gas and diesel tests and decides whether their outcome is saved.
 * ExecutaOficial picks a procedure by instrument and vehicle category, runs it and applies the
 * save rule to its code and to the verdict left in fGeral. The gas test walks exhausts and, within
 * each, fuels; the diesel test checks engine speeds first, then smoke and opacity per exhaust.
 * Both advance the shared indices before they create the next reading, and both stop when fLoop is
 * cleared.
 */
#include "procedimentos/procedimentos_oficiais.h"

#include <string>

#include "config/conf_geral.h"
#include "engine/respostas_formulario.h"
#include "engine/tempo_configurado.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

using domain::TResultado;
using domain::T_TipoMsg;

// The category matters only to the gas analyser: with the opacimeter the diesel procedure runs for
// any vehicle. The paths without a procedure return directly, so they never reach the save rule.
TResultado TProcedimentosOficiais::ExecutaOficial() {
  TResultado resultado = TResultado::tErrNone;
  const TCategoriaVeiculo categoria = TSelVeic::GI().Tipo();
  switch (EquipamentoDoProcedimento()) {
    case domain::TEquipamento::eqK7:
      if (categoria == TCategoriaVeiculo::Carro) {
        resultado = ProcedimentoCarro();
        // Runs whatever code the car procedure gave, so an override must also cope with a test
        // that ended early.
        AposProcedimentoCarro();
      } else if (categoria == TCategoriaVeiculo::Moto) {
        resultado = ProcedimentoMoto();
      } else {
        return TResultado::tErrNone;  // no procedure for this category: nothing measured, nothing saved
      }
      break;
    case domain::TEquipamento::eqOpacimetro:
      resultado = ProcedimentoDiesel();
      break;
    default:
      return TResultado::tErrNone;
  }
  if (DeveSalvar(resultado)) SalvaResultados();
  return resultado;
}

domain::TEquipamento TProcedimentosOficiais::EquipamentoDoProcedimento() const {
  return config::TConfGeral::GI().Equipamento();
}

bool TProcedimentosOficiais::DeveSalvar(TResultado resultado) const {
  // Saved already by the operator's interruption.
  if (fGeral->Resultado == TResultadoTeste::resFinalizado) return false;
  // A non-zero code normally blocks the save. For example, a test failed for repGases whose loop
  // was stopped returns tResLoopInterr and is not saved, while a rejected test with the same code
  // is.
  return resultado == TResultado::tErrNone || fGeral->Resultado == TResultadoTeste::resRejeitado ||
         fGeral->MotivoRepInterr == TMotivoRepInterr::repFumacaPreta ||
         fGeral->MotivoRepInterr == TMotivoRepInterr::inHCElevado;
}

// Both speed faults are shown as errors, but only rpmFora returns true; the caller decides whether
// that ends the test.
bool TProcedimentosOficiais::AvisaResultadoRpm() {
  switch (fGeral->Rpm.Resultado) {
    case TResultadoLocal::rpmFora:
      fCallbacks.OnDllMsg(GetMensagem("msgReprovadoRpmFora"), T_TipoMsg::tMsgErro);
      return true;
    case TResultadoLocal::rpmInstavel:
      fCallbacks.OnDllMsg(GetMensagem("msgReprovadoRpmInstavel"), T_TipoMsg::tMsgErro);
      return false;
    default:
      return false;
  }
}

TResultado TProcedimentosOficiais::ProcedimentoGases(const TPassosGases& passos) {
  if (passos.recarregaConfiguracao) RecarregaConfiguracao();
  ZeraIndices();
  // The walk creates readings only between measurements, so the first one must exist before it
  // starts.
  NovaLeituraOficial();
  return MedeGasesDoVeiculo(passos);
}

TResultado TProcedimentosOficiais::PedeSondaDoEscapamento() {
  if (TSelVeic::GI().NumEscapamentos() < 2) return VerificaSonda();
  fCallbacks.OnDllMsg(GetMensagem("msgProximoEscapamento") + std::to_string(fEscapAtual + 1), T_TipoMsg::tMsgAviso);
  return TResultado::tErrNone;
}

TResultado TProcedimentosOficiais::MedeGasesDoVeiculo(const TPassosGases& passos) {
  TResultado resultado = ExecutaPreTeste();
  // A pre-test code ends the test before any speed message or panel is shown.
  if (resultado != TResultado::tErrNone) return resultado;
  // Out of range: the test has failed and is saved; unstable: the procedure goes on.
  if (AvisaResultadoRpm()) return TResultado::tErrNone;
  if (passos.mostraPaineis) fCallbacks.OnDllMostraPaineis(true, true);

  const TSelVeic& selVeic = TSelVeic::GI();
  const uint32_t escapamentos = selVeic.NumEscapamentos();
  const uint32_t combustiveis = static_cast<uint32_t>(selVeic.Combustiveis().Count());
  fLoop = true;
  // The index advances in the body, not in the loop header, because the next reading is created
  // after the step and only if another exhaust follows. Two exhausts with two fuels give three
  // readings here, four with the first one.
  for (fEscapAtual = 0; fEscapAtual < escapamentos && fLoop;) {
    if (passos.retiraSondaPorEscapamento) fCallbacks.OnDllMsg(GetMensagem("msgRetireSonda"), T_TipoMsg::tMsgAviso);
    if (!passos.sondaPorCombustivel) {
      resultado = PedeSondaDoEscapamento();
      if (resultado != TResultado::tErrNone) return resultado;
    }
    for (vIndexCombAtual = 0; vIndexCombAtual < combustiveis && fLoop;) {
      if (!MedeCombustivel(passos, resultado)) return resultado;
      ++fLeituraAtual;
      if (++vIndexCombAtual < combustiveis) NovaLeituraOficial();
    }
    // The inner loop leaves the index one past the last fuel; it goes back to the first before the
    // next exhaust's reading is created.
    vIndexCombAtual = 0;
    if (++fEscapAtual < escapamentos) NovaLeituraOficial();
  }
  // A cleared flag overrides the last measurement's code, so a stopped walk does not pass for a
  // normal end.
  return fLoop ? resultado : TResultado::tResLoopInterr;
}

void TProcedimentosOficiais::AnunciaCombustivel() {
  const TSelVeic& selVeic = TSelVeic::GI();
  if (selVeic.Combustiveis().Count() <= 1) return;
  fCallbacks.OnDllMsg(GetMensagem("msgProximoCombustivel") +
                          selVeic.Combustiveis().Comb(static_cast<int>(vIndexCombAtual))->Descricao,
                      T_TipoMsg::tMsgAviso);
}

bool TProcedimentosOficiais::EncerraMedicao(TResultado resultado) const {
  // An interruption, a high dilution factor or the HC ceiling can come with tErrNone, so the code
  // alone is not enough. A plain gas failure is not among the conditions: the remaining fuels are
  // still measured.
  return resultado != TResultado::tErrNone || fGeral->Interrompido || fGeral->FatorDiluicaoElevado ||
         fGeral->MotivoRepInterr == TMotivoRepInterr::inHCElevado;
}

bool TProcedimentosOficiais::MedeCombustivel(const TPassosGases& passos, TResultado& resultado) {
  TLeituraOficial& leitura = *LeituraCorrente();
  // The verdict is preset before any step runs; set later, it would overwrite what a measurement
  // decided.
  leitura.Geral.Resultado = TResultadoTeste::resAprovado;
  AnunciaCombustivel();
  if (passos.sondaPorCombustivel) {
    resultado = PedeSondaDoEscapamento();
    if (resultado != TResultado::tErrNone) return false;
  }
  if (passos.descontaminacaoCarter) {
    resultado = DescontaminaCarter(leitura.Limites.TempoDescont2500());
    // An interrupted decontamination may still carry tErrNone, hence the second condition.
    if (resultado != TResultado::tErrNone || fGeral->Interrompido) return false;
  }
  if (passos.acelerada) {
    uint32_t tempo = static_cast<uint32_t>(leitura.Limites.EnsaioMA().Tempo);
    resultado = ExecutaEnsaio(TTipoRotacao::rMA, tempo, tempo);
    if (EncerraMedicao(resultado)) return false;
  }
  uint32_t tempo = static_cast<uint32_t>(leitura.Limites.EnsaioML().Tempo);
  resultado = ExecutaEnsaio(TTipoRotacao::rML, tempo, tempo);
  if (EncerraMedicao(resultado)) return false;
  if (passos.linhaDiagnostico) {
    // Lines are appended to the field, so earlier readings stay in it. The first reading with a
    // good speed adds "res 0: 4<br>", as fLeituraAtual starts at 0 and rpmOk is 4.
    SetValorCampoAddDebug(ValorCampoAddDebug() + "res " + std::to_string(fLeituraAtual) + ": " +
                          std::to_string(static_cast<int>(LeituraCorrente()->Geral.Rpm.Resultado)) + "<br>");
  }
  return true;
}

bool TProcedimentosOficiais::PerguntaFumacaPreta() {
  // An answer left by an earlier test must not stand for this one (nor be offered on the form).
  const ini::IniFile respostas = RespostasFormulario();
  respostas.DeleteKey("teste", "fumaca_preta");
  fCallbacks.OnDllSolicitaForm("fumaca_preta", false, "");
  // A form closed without an answer leaves the key absent, which reads as no black smoke.
  return respostas.ReadBool("teste", "fumaca_preta", false);
}

TResultado TProcedimentosOficiais::ProcedimentoDiesel(const TPassosDiesel& passos) {
  fEscapAtual = vIndexCombAtual = fLeituraAtual = 0;
  NovaLeituraOficial();
  TResultado resultado = PreTesteOpacidade();
  if (resultado != TResultado::tErrNone) return resultado;
  config::TConfGeral& conf = config::TConfGeral::GI();
  const uint16_t tentativas = LeituraCorrente()->Limites.TentativasEstabilizacao();
  resultado = VerificaEstabilidadeML(TempoConfigurado(conf.TimeEstabilidade()), tentativas);
  if (resultado != TResultado::tErrNone) return resultado;
  // Rejection ends the test here with a normal code, so it is saved; a failure is only recorded
  // and the cut-off check still runs.
  if (fGeral->Rpm.Resultado != TResultadoLocal::rpmOk) {
    if (passos.marchaLentaInstavelRejeita) {
      fGeral->Resultado = TResultadoTeste::resRejeitado;
      return TResultado::tErrNone;
    }
    fGeral->Resultado = TResultadoTeste::resReprovado;
  }
  resultado = VerificaEstabilidade(TTipoRotacao::rCorte, TempoConfigurado(conf.TimeEstabilidadeRC()), tentativas);
  if (resultado != TResultado::tErrNone) return resultado;
  if (fGeral->Rpm.ResultadoRC == TResultadoLocal::rpmFora) {
    fCallbacks.OnDllMsg(GetMensagem("msgRpmRCForaFaixa"), T_TipoMsg::tMsgErro);
    if (passos.corteForaReprova) fGeral->Resultado = TResultadoTeste::resReprovado;
    return TResultado::tErrNone;
  }
  AvisaResultadoRpm();  // the diesel test goes on in both cases
  fCallbacks.OnDllMostraPaineis(true, true);

  const uint32_t escapamentos = TSelVeic::GI().NumEscapamentos();
  const bool fumacaPreta = PerguntaFumacaPreta();
  fLoop = true;
  if (fumacaPreta) {
    for (fEscapAtual = 0; fEscapAtual < escapamentos && fLoop; ++fEscapAtual) {
      resultado = VerificaFumacaPretaAcel();
      if (resultado != TResultado::tErrNone) return resultado;
      // Black smoke on this exhaust: the test fails without the opacity cycle.
      if (fGeral->Resultado == TResultadoTeste::resReprovado &&
          fGeral->MotivoRepInterr == TMotivoRepInterr::repOpacidadeElevada) {
        // The normal code lets the save rule store the failed test; the other exhausts are not
        // examined.
        return TResultado::tErrNone;
      }
    }
  }
  // This must come before the flag is set again below, or a stop during the black-smoke checks
  // would be lost and the opacity cycle would start.
  if (!fLoop) return TResultado::tResLoopInterr;

  fLoop = true;
  for (fEscapAtual = 0; fEscapAtual < escapamentos && fLoop;) {
    // The operator is asked only when the exhaust differs from the last one requested, so the same
    // request is not repeated.
    if (static_cast<int32_t>(fEscapAtual) != fUltimoEscapPedido) {
      if (escapamentos == 1) {
        fCallbacks.OnDllMsg(GetMensagem("msgInsiraSonda"), T_TipoMsg::tMsgAviso);
      } else {
        fCallbacks.OnDllMsg(GetMensagem("msgProximoEscapamento") + std::to_string(fEscapAtual + 1), T_TipoMsg::tMsgAviso);
      }
      fUltimoEscapPedido = static_cast<int32_t>(fEscapAtual);
    }
    resultado = MedeOpacidade();  // the last exhaust's result is the procedure's
    fCallbacks.OnDllClearParams();
    ++fLeituraAtual;
    // The new reading has to exist before the cut-off speed is written, since that speed goes into
    // the new reading's own limits.
    if (++fEscapAtual < escapamentos) {
      NovaLeituraOficial();
      // The next exhaust is accelerated to the cut-off speed registered so far; when none was
      // registered (no cut-off stability check ran), its reading keeps the cut-off window that its
      // limits loaded from the vehicle's answers, as the first exhaust had.
      if (fRpmRegistradoRC != 0) LeituraCorrente()->Limites.SetRotacaoCorte(fRpmRegistradoRC);
    }
  }
  return fLoop ? resultado : TResultado::tResLoopInterr;
}

}  // namespace fumetra::normframework

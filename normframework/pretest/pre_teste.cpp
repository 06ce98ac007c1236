// The pre-test of an official test: what the regulation's PreTeste switches ask before the
// measurements, for the gas analyser and for the opacimeter.
#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "engine/tempo_configurado.h"

namespace fumetra::normframework {

using domain::TResultado;

// Picks the sequence by the configured equipment; with none configured there is nothing to do and
// the result is tErrNone.
TResultado TNormativa::ExecutaPreTeste() {
  switch (config::TConfGeral::GI().Equipamento()) {
    case domain::TEquipamento::eqK7: return PreTesteGases();
    case domain::TEquipamento::eqOpacimetro: return PreTesteOpacidade();
    case domain::TEquipamento::eqNil: break;
  }
  return TResultado::tErrNone;
}

// Runs the steps in a fixed order and returns the first result other than tErrNone, so later steps
// may rely on the earlier ones having passed.
TResultado TNormativa::PreTesteGases() {
  if (TesteInterrompido()) return TResultado::tErrNone;
  const TLimites& limites = LimitesAtuais();
  const TPreTeste& passos = limites.PreTeste();
  config::TConfGeral& conf = config::TConfGeral::GI();
  TResultado r = TResultado::tErrNone;

  if (passos.TipoRegrigeracao) fCallbacks.OnDllSolicitaForm("tipo_refrigeracao", true, "SelVeic.ini");
  if (passos.VerificaInspVisual && (r = ExecutaInspecaoVisual()) != TResultado::tErrNone) return r;
  // This callback is optional: when it is not set, the equipment check is skipped and the sequence
  // goes on.
  if (fCallbacks.OnDllVerificaEquipamento && (r = fCallbacks.OnDllVerificaEquipamento()) != TResultado::tErrNone) {
    return r;
  }
  if (passos.RealizaPurga) {
    Msg("msgArComprimido");
    if ((r = PurgaPreTeste()) != TResultado::tErrNone) return r;
  }
  fCallbacks.OnDllMostraPaineis(true, true);
  // The pump runs during the HC decontamination, is switched off for the warm-up and the smoke
  // check, and is switched on again once the idle stability check has passed.
  if ((r = fCallbacks.OnDllSolicitaBomba(true, domain::TFuncaoEquipamento::feNil)) != TResultado::tErrNone) return r;
  if (passos.DescontaminaHC) {
    bool hcOk = false;
    // No particular speed and no time limit: the wait lasts until HC falls, the loop is stopped or
    // a read fails. That is why hcOk is not examined afterwards.
    if ((r = ExecutaDescontaminacaoHC(TTipoRotacao::rNil, 0, hcOk)) != TResultado::tErrNone) return r;
  }
  if ((r = fCallbacks.OnDllSolicitaBomba(false, domain::TFuncaoEquipamento::feNil)) != TResultado::tErrNone) return r;
  if (passos.AguardaTemperatura && (r = AguardaAquecimento()) != TResultado::tErrNone) return r;
  ExibeMsgsPreTeste();
  if (passos.VerificaFumacaPreta) {
    r = VerificaFumacaPreta();
    // The smoke check only returns its answer, so the failure and its reason are stored here
    // before the pre-test ends.
    if (r == TResultado::tReprovadoFumacaPreta) {
      fGeral->Resultado = TResultadoTeste::resReprovado;
      fGeral->MotivoRepInterr = TMotivoRepInterr::repFumacaPreta;
    }
    if (r != TResultado::tErrNone) return r;
  }
  // Clears the idle speed recorded earlier before the gauge range is sent and the stability check
  // begins.
  fRpmRegistradoML = 0;
  EnviaFaixaRpm(MLMin(), MLMax());
  r = VerificaEstabilidadeML(TempoConfigurado(conf.TimeEstabilidade()), LimitesAtuais().TentativasEstabilizacao());
  // The pump is requested only after a successful check, and a refused request becomes the result
  // of the pre-test.
  if (r == TResultado::tErrNone) r = fCallbacks.OnDllSolicitaBomba(true, domain::TFuncaoEquipamento::feNil);
  return r;
}

// Only a cancellation of an optional purge is forgiven. An equipment error is returned even when
// the purge is optional, and so is the cancellation of a compulsory one.
TResultado TNormativa::PurgaPreTeste() {
  const TResultado r = fCallbacks.OnDllEquipamento(domain::TFuncaoEquipamento::fePurga,
                                                   TempoConfigurado(config::TConfGeral::GI().TimePurga()));
  // An optional purge may be cancelled: the reading records it and the pre-test goes on.
  if (r != TResultado::tResLoopInterr || !LimitesAtuais().PreTeste().PurgaOpcional) return r;
  if (TLeituraOficial* leitura = LeituraCorrente()) leitura->FPurgaCancelada = true;
  return TResultado::tErrNone;
}

// Shorter than the gas sequence: no purge, pump control or stability check. The diesel cleaning is
// always called and does nothing when the regulation lists no steps.
TResultado TNormativa::PreTesteOpacidade() {
  if (TesteInterrompido()) return TResultado::tErrNone;
  const TLimites& limites = LimitesAtuais();
  const TPreTeste& passos = limites.PreTeste();
  TResultado r = TResultado::tErrNone;
  if (passos.VerificaInspVisual && (r = ExecutaInspecaoVisual()) != TResultado::tErrNone) return r;
  if (fCallbacks.OnDllVerificaEquipamento && (r = fCallbacks.OnDllVerificaEquipamento()) != TResultado::tErrNone) {
    return r;
  }
  fCallbacks.OnDllMostraPaineis(true, true);
  // The range spans idle to the top of the cut-off window, because the steps that follow move
  // between speeds; 7000 stands in when the regulation gives no cut-off speed.
  EnviaFaixaRpm(MLMin(), limites.RotacaoCorte() != 0 ? limites.RCMax() : 7000);
  if (passos.AguardaTemperatura && (r = AguardaAquecimento()) != TResultado::tErrNone) return r;
  if ((r = ExecutaLimpesaDiesel()) != TResultado::tErrNone) return r;
  // The recorded idle speed is cleared and the gauge narrowed to the idle window, which leaves
  // both ready for what follows the pre-test.
  fRpmRegistradoML = 0;
  EnviaFaixaRpm(MLMin(), MLMax());
  return TResultado::tErrNone;
}

// Shows the regulation's additional messages one by one in their listed order, ignoring the
// operator's answers; an empty list shows nothing.
void TNormativa::ExibeMsgsPreTeste() {
  for (const std::string& chave : LimitesAtuais().MsgsAddPreTeste()) Msg(chave);
}

}  // namespace fumetra::normframework

#include "engine/normativa.h"

#include "config/conf_geral.h"
#include "paths/path_resolver.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

// Numbers: the plug-in formats and parses every number through the shared number layer, which
// always uses a decimal comma and a point as thousands separator, whatever the process's locale;
// so the engine has no number format of its own to install (and never touches the locale, which
// it shares with the host).
TNormativa::TNormativa() : fGeral(std::make_unique<TGeral>()) {}

TNormativa::~TNormativa() = default;

void TNormativa::SetDirInstalacao(const std::string& dir) {
  config::TConfGeral& conf = config::TConfGeral::GI();
  conf.SetDirInstalacao(dir);
  TSelVeic& selVeic = TSelVeic::GI();
  selVeic.SetDir(dir + "\\data\\personal");
  selVeic.SetChaves(ChavesSelVeic());
  conf.ReadConf();
  // The texts are read once per loaded plug-in; a later folder keeps them.
  if (!fMensagens) CarregaMensagens();
}

void TNormativa::CarregaMensagens() {
  config::TConfGeral& conf = config::TConfGeral::GI();
  conf.ReadConf();
  fMensagens = TMensagens::Carrega(paths::ResolveIn(conf.DirInstalacao(), "\\data\\conf\\msgs.ini"));
}

std::string TNormativa::GetMensagem(std::string_view chave) const {
  if (!fMensagens) return {};
  return fMensagens->Texto(chave, config::TConfGeral::GI().Regional().SiglaIdioma());
}

void TNormativa::ResultadoToMsg(TResultadoTeste resultado, std::string& texto) const {
  switch (resultado) {
    case TResultadoTeste::resSemMedicao: texto = GetMensagem("msgMedicaoNRealizada"); break;
    case TResultadoTeste::resAprovado: texto = GetMensagem("resAprovado"); break;
    case TResultadoTeste::resReprovado: texto = GetMensagem("resReprovado"); break;
    case TResultadoTeste::resRejeitado: texto = GetMensagem("resRejeitado"); break;
    case TResultadoTeste::resInterrompido: texto = GetMensagem("resInterrompido"); break;
    case TResultadoTeste::resNil:
    case TResultadoTeste::resFinalizado: break;
  }
}

void TNormativa::VeiculoToMsg(TCategoriaVeiculo categoria, std::string& texto) const {
  const std::string_view chave = ChaveVeiculo(categoria);
  if (!chave.empty()) texto = GetMensagem(chave);
}

void TNormativa::SetPausa(bool valor) {
  fPausa = valor;
  if (fRamo == TRamo::Oficial) return;
  if (fCallbacks.OnDllSolicitaBomba) fCallbacks.OnDllSolicitaBomba(!valor, domain::TFuncaoEquipamento::feNil);
}

TLeituraOficial* TNormativa::LeituraCorrente() {
  return fLeituraAtual < fLeiturasOficiais.size() ? fLeiturasOficiais[fLeituraAtual].get() : nullptr;
}

void TNormativa::SetRpmEnabled(bool valor) {
  fRpmEnabled = valor;
  if (TLeituraOficial* leitura = LeituraCorrente()) leitura->Geral.Rpm.LimpaLeituras();
}

void TNormativa::SetTempEnabled(bool valor) {
  fTempEnabled = valor;
  if (fGeral) fGeral->LimpaTemperaturas();
  if (TLeituraOficial* leitura = LeituraCorrente()) leitura->Geral.LimpaTemperaturas();
}

bool TNormativa::GetCaptacaoRPM() const { return TSelVeic::GI().DigitarRotacao() == 0; }

void TNormativa::MostraErro(const std::string& texto) {
  if (fCallbacks.OnDllMsg) fCallbacks.OnDllMsg(texto, domain::T_TipoMsg::tMsgErro);
}

}  // namespace fumetra::normframework

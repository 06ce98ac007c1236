// What every phase shares: the banner, the gauge ranges, the computed values pushed to the host,
// operator messages and the limits of the current reading.
#include <array>

#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "limits/falha_limites.h"
#include "runtime/runtime.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

const TLimites& TNormativa::LimitesAtuais() {
  // Before the first reading exists the phases see zeroed limits: no windows, no time limits.
  static const TLimites kSemLimites;
  const TLeituraOficial* leitura = LeituraCorrente();
  return leitura ? leitura->Limites : kSemLimites;
}

bool TNormativa::AnalisadorGases() const {
  return config::TConfGeral::GI().Equipamento() == domain::TEquipamento::eqK7;
}

void TNormativa::Banner(const std::string& texto, int32_t cor, int32_t contador) {
  if (fCallbacks.OnDllMsgOficial) fCallbacks.OnDllMsgOficial(texto, cor, contador);
}

void TNormativa::ExigeFaixaAtingivel(TTipoRotacao Tipo, uint32_t min, uint32_t max) {
  if (!LeituraCorrente() || JanelaAtingivel(min, max)) return;
  throw ELimitesInvalidos(FalhaJanela(Tipo, min, max));
}

void TNormativa::EnviaFaixaRpm(uint32_t min, uint32_t max) {
  if (fCallbacks.OnDllSetFaixaParam) fCallbacks.OnDllSetFaixaParam("vRpm", domain::TCategoriaParam::Analogico, min, max);
}

void TNormativa::EnviaRpm(uint32_t rpm) {
  if (!fCallbacks.OnDllAtualizaCalculados) return;
  const std::array<std::string, 1> nomes{"vRpm"};
  const std::array<double, 1> valores{static_cast<double>(rpm)};
  fCallbacks.OnDllAtualizaCalculados(nomes, valores);
}

void TNormativa::EnviaCalculados(const TGasesCalculados& gases) {
  if (!fCallbacks.OnDllAtualizaCalculados) return;
  static const std::array<std::string, 6> kNomes{"vHCc", "vCOc", "vLambda", "vDiluicao", "vFatorDiluicao", "vRelAF"};
  const std::array<double, 6> valores{gases.HCc(),  gases.COc(),           gases.Lambda(),
                                      gases.Dil(), gases.FatorDiluicao(), gases.AF_Real()};
  fCallbacks.OnDllAtualizaCalculados(kNomes, valores);
}

uint32_t TNormativa::Msg(const std::string& chave, domain::T_TipoMsg tipo) {
  return fCallbacks.OnDllMsg ? fCallbacks.OnDllMsg(GetMensagem(chave), tipo) : 0;
}

const config::TCombustivel* TNormativa::CombustivelAtual() {
  if (const TLeituraOficial* leitura = LeituraCorrente()) return &leitura->Combustivel;
  return TSelVeic::GI().Combustiveis().Comb(static_cast<int>(vIndexCombAtual));
}

void TNormativa::EsperaPasso() {
  // A banner refresh rate the operator cannot tell from continuous, without spinning.
  constexpr uint32_t kPassoEsperaMs = 50;
  if (fCallbacks.OnDllProcessaMensagens) fCallbacks.OnDllProcessaMensagens();
  runtime::Current().Sleep(kPassoEsperaMs);
}

void TNormativa::LimpaBanner() {
  if (fCallbacks.OnDllClearMsg) fCallbacks.OnDllClearMsg();
}

bool TNormativa::FatorDiluicaoOk(const TGasesCalculados& Calc) {
  return Calc.FatorDiluicao() <= LimitesAtuais().Diluicao().FatorMax;
}

}  // namespace fumetra::normframework

// The engine's official readings: creating the reading of the current exhaust and fuel, loading
// its limits with the gauge ranges, reading one sample, and storing measured values. Every access
// to the current reading goes through LeituraCorrente, which gives none when the index stands
// past the last reading.
#include <algorithm>
#include <string>
#include <vector>

#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "limits/arquivos_limites.h"
#include "limits/limites_contexto.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {
namespace {

using domain::TEquipamento;
using domain::TResultado;

// The vehicle's fuel at the index; else the configuration's first fuel; else none (code 0).
config::TCombustivel CombustivelDaLeitura(uint32_t indice) {
  if (const auto* c = TSelVeic::GI().Combustiveis().Comb(static_cast<int>(indice))) return *c;
  if (const auto* c = config::TConfGeral::GI().GetCombIndex(0)) return *c;
  return {};
}

}  // namespace

bool TNormativa::NovaLeituraOficial() {
  // An official test is never judged against limits that cannot serve it, nor measured for a save
  // that cannot be made: its first reading checks what the whole test reads, before its first step.
  if (TSelVeic::GI().TipoTeste() == domain::TTipoTeste::Oficial && fLeituraAtual == 0) {
    ExigeLimitesDoTeste(AnalisadorGases() ? CombustivelDaLeitura(vIndexCombAtual).Codigo : 0);
    ExigeModelosDoTeste();
  }
  fLeiturasOficiais.resize(static_cast<size_t>(fLeituraAtual) + 1);
  auto& nova = fLeiturasOficiais[fLeituraAtual];
  nova = std::make_unique<TLeituraOficial>();
  TLeituraOficial& leitura = *nova;
  leitura.Escapamento = static_cast<uint16_t>(fEscapAtual);
  if (AnalisadorGases()) {
    leitura.Combustivel = CombustivelDaLeitura(vIndexCombAtual);
    leitura.GasesCalculadosML.SetCombustivelAtual(&leitura.Combustivel);
    leitura.GasesCalculadosMA.SetCombustivelAtual(&leitura.Combustivel);
  }
  leitura.Geral.Resultado = TResultadoTeste::resSemMedicao;
  leitura.FPurgaCancelada = false;
  leitura.GasesCalculadosML.Aprovado = true;
  leitura.GasesCalculadosMA.Aprovado = true;
  const bool encontrou = CarregaLimitesLeitura();
  fTentativasDiluicao = leitura.Limites.Diluicao().Tentativas;
  return encontrou;
}

bool TNormativa::CarregaLimitesLeitura() {
  TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura) return false;
  config::TConfGeral& conf = config::TConfGeral::GI();
  const TSelVeic& selVeic = TSelVeic::GI();
  TAmbienteLimites ambiente = AmbienteLimites(conf);
  ambiente.Leitura = &LeituraLimites();
  const int32_t combustivel = ambiente.Equipamento == TEquipamento::eqK7 ? leitura->Combustivel.Codigo : 0;
  const bool encontrou =
      leitura->Limites.CarregaLimites(selVeic.Tipo(), combustivel, VeiculoLimites(selVeic), ambiente);
  TRpm& rpm = leitura->Geral.Rpm;
  rpm.LimInfMA = leitura->Limites.MAMin();
  rpm.LimSupMA = leitura->Limites.MAMax();
  rpm.LimInfML = MLMin();
  rpm.LimSupML = MLMax();
  rpm.TempoMaxDesacel = leitura->Limites.TempoMaxDesacel();
  if (selVeic.TipoTeste() != domain::TTipoTeste::Simples && fCallbacks.OnDllSetFaixaParam) {
    EnviaFaixasParams(TTipoRotacao::rML);
  }
  return encontrou;
}

void TNormativa::EnviaFaixasParams(TTipoRotacao Rpm) {
  const TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura || !fCallbacks.OnDllSetFaixaParam) return;
  TTabelaLimite tabela;
  leitura->Limites.ReadTabela(Rpm, tabela);
  for (const TFaixaParam& f : FaixasParams(leitura->Limites, tabela, TSelVeic::GI().ConfDiesel().OpacMax)) {
    fCallbacks.OnDllSetFaixaParam(f.Nome, f.Categoria, f.LimInf, f.LimSup);
  }
}

std::vector<TFaixaParam> TNormativa::FaixasParams(const TLimites& limites, const TTabelaLimite& tabela,
                                                  double opacMax) const {
  return FaixasParamsAtuais(limites, tabela, opacMax);
}

TResultado TNormativa::LeAmostra(domain::TLeituraEquip& Leitura, bool AtualizaRpmTemp) {
  TResultado resultado = ErroDesconhecido();
  if (AnalisadorGases()) {
    if (fCallbacks.OnDllSolicitaGetData) resultado = fCallbacks.OnDllSolicitaGetData(Leitura, AtualizaRpmTemp);
  } else if (fCallbacks.OnDllSolicitaGetDataOpa) {
    resultado = fCallbacks.OnDllSolicitaGetDataOpa(Leitura, AtualizaRpmTemp, false);
  }
  // The instrument's HC ceiling ends an official test whatever the host answered.
  const TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura || TSelVeic::GI().TipoTeste() == domain::TTipoTeste::Simples) return resultado;
  const uint32_t teto = leitura->Limites.HCMaxEquip();
  if (teto == 0 || !(Leitura.Gases.HC() > teto)) return resultado;
  fLoop = false;
  if (fGeral) {
    fGeral->Interrompido = true;
    fGeral->Resultado = TResultadoTeste::resReprovado;
    fGeral->MotivoRepInterr = TMotivoRepInterr::inHCElevado;
  }
  if (fCallbacks.OnDllMsg) fCallbacks.OnDllMsg(GetMensagem("msgInHCElevado"), domain::T_TipoMsg::tMsgAviso);
  return TResultado::tResLoopInterr;
}

void TNormativa::RegistraGases(TTipoRotacao Tipo, const TGasesCalculados& Gases, uint32_t Temp, uint32_t) {
  TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura) return;
  TRpm& rpm = leitura->Geral.Rpm;
  switch (Tipo) {
    case TTipoRotacao::rML:
      leitura->GuardaGases(leitura->GasesCalculadosML, Gases);
      rpm.MedidoML = rpm.LastValidML;
      leitura->Geral.TempMedidoML = Temp;
      break;
    case TTipoRotacao::rMA:
      leitura->GuardaGases(leitura->GasesCalculadosMA, Gases);
      rpm.MedidoMA = rpm.LastValidMA;
      leitura->Geral.TempMedidoMA = Temp;
      break;
    case TTipoRotacao::rCorte:
      rpm.MedidoRC = rpm.LastValidRC;
      leitura->Geral.TempMedidoRC = Temp;
      break;
    case TTipoRotacao::rNil: break;
  }
}

void TNormativa::RegistraOpacidade(uint32_t Temp, const TTemposRPM& Tempos, uint32_t Index, double Valor) {
  TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura) return;
  // Entries are only ever added or overwritten by index, never dropped.
  if (leitura->OpacLida.size() <= Index) leitura->OpacLida.resize(static_cast<size_t>(Index) + 1);
  TOpacidadeLida& entrada = leitura->OpacLida[Index];
  entrada.Valor = Valor;
  entrada.RpmMax = Tempos.RotMax;
  entrada.Temp = Temp;
  entrada.TemposRPM = Tempos;
}

}  // namespace fumetra::normframework

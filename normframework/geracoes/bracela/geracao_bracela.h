#pragma once
// The middle framework generation, first carried by the Bracela plug-in: everything it does
// differently from the newest generation, operation by operation. TGeracaoBracela<TBase> puts
// these forms over an engine class (a regulation's procedures, or a test engine); every operation
// not overridden here, or in the two forms it carries (formas_bracela.h: the older engine-speed
// check, the gas measurement's samples), is the newest generation's.
#include <string>
#include <string_view>
#include <vector>

#include "geracoes/bracela/formas_bracela.h"
#include "geracoes/bracela/limites_bracela.h"
#include "geracoes/bracela/resultados_bracela.h"
#include "geracoes/bracela/rotinas_bracela.h"
#include "geracoes/bracela/sel_veic_bracela.h"

namespace fumetra::normframework {

template <class TBase>
class TGeracaoBracela : public TMedicaoBracela<TRpmBracela<TBase>> {
 public:
  using TMedicaoBracela<TRpmBracela<TBase>>::TMedicaoBracela;

  // MedeGasesTentativas and the result files: the engine has no average over exhausts.
  void SetLimitesOfMediaEscap(bool) override {}

 protected:
  // Vehicle types Carro, Moto and Diesel only (ControlaSelecionador, VeiculoToMsg,
  // ExecutaInspecaoVisual, TesteContinuoGases).
  bool CategoriaDaGeracao(TCategoriaVeiculo categoria) const override {
    return categoria == TCategoriaVeiculo::Carro || categoria == TCategoriaVeiculo::Moto ||
           categoria == TCategoriaVeiculo::Diesel;
  }
  // TesteContinuoGases: a car's gauge runs up to the accelerated window, a motorcycle's is the idle
  // window.
  TFaixaContinuo FaixaRpmContinuo(TCategoriaVeiculo categoria) const override {
    return FaixaRpmContinuoBracela(categoria);
  }
  // MantemRotacao: the banner shows the caller's text alone, without the speed to hold.
  std::string SufixoMantemRotacao(const std::string&, TTipoRotacao) override { return {}; }
  // AguardaMLTempo: the idle hold without engine-speed capture says so.
  std::string TextoAguardaSemRpmML() override { return this->GetMensagem("msgAguardaSemRpmML"); }
  // VerificaFumacaPretaAcel: the banner of the hold at the cut-off speed.
  std::string TextoFumacaPretaAcel() override { return this->GetMensagem("msgAguardaSemRpmRC"); }
  // VerificaEstabilidade stores the last speed sampled as the idle speed for either kind.
  void GuardaRpmEstabilidade(TTipoRotacao Tipo, uint32_t UltimaRpm, TResultadoLocal Estado) override {
    this->fGeral->Rpm.MedidoML = UltimaRpm;
    if (Tipo == TTipoRotacao::rCorte) this->fGeral->Rpm.ResultadoRC = Estado;
  }
  // PreTesteGases: no optional purge.
  domain::TResultado PurgaPreTeste() override { return TRotinasBracela::PurgaPreTeste(*this); }
  // EnviaFaixasParams: no NOx and lambda ranges.
  std::vector<TFaixaParam> FaixasParams(const TLimites& limites, const TTabelaLimite& tabela,
                                        double opacMax) const override {
    return FaixasParamsBracela(limites, tabela, opacMax);
  }
  // ComparaLimites: seven limits.
  void ComparaLimites(const TTabelaLimite& tabela, const TDiluicao& diluicao, TGasesCalculados& Gases,
                      std::vector<std::string>& Falhas) override {
    ComparaLimitesBracela(tabela, diluicao, Gases, Falhas);
  }
  // MedeOpacidade: no explanatory texts.
  void ExplicaFimDoCiclo(std::string_view, uint32_t) override {}

  const TLeituraLimites& LeituraLimites() const override { return LeituraLimitesBracela(); }
  const TEscritaResultados& EscritaResultados() const override { return EscritaResultadosBracela(); }
  const TChavesSelVeic& ChavesSelVeic() const override { return ChavesSelVeicBracela(); }
};

}  // namespace fumetra::normframework

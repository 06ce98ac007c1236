#pragma once
// The framework of the Fiorane plug-in (also Galvio's): an old generation assembled operation by
// operation from the oldest generation (geracoes/dumeli/), the middle one (geracoes/bracela/),
// variants of its own, and the newest one for everything not named here.
#include <string>
#include <vector>

#include "geracoes/bracela/formas_bracela.h"
#include "geracoes/dumeli/limites_dumeli.h"
#include "geracoes/dumeli/resultados_dumeli.h"
#include "geracoes/dumeli/rotinas_dumeli.h"
#include "geracoes/dumeli/sel_veic_dumeli.h"
#include "geracoes/fiorane/rotinas_fiorane.h"

namespace fumetra::normframework {

// From the middle generation: VerificaRpm (and ChecaRpm) the older check, VerificaEstabilidadeML
// without marking stabilisation (TRpmBracela); MedeGases and RegistraGases (TMedicaoBracela).
template <class TBase>
class TGeracaoFiorane : public TMedicaoBracela<TRpmBracela<TBase>> {
 public:
  using TMedicaoBracela<TRpmBracela<TBase>>::TMedicaoBracela;

  // ---- From the oldest generation ----
  domain::TResultado AguardaAquecimento() override { return TRotinasDumeli::AguardaAquecimento(*this); }
  domain::TResultado MedeGasesTentativas(TTipoRotacao Rpm, uint32_t& Tempo, uint32_t TempoTotal, int32_t Media,
                                         int32_t Delay) override {
    return TRotinasDumeli::MedeGasesTentativas(*this, Rpm, Tempo, TempoTotal, Media, Delay);
  }

  // ---- From the middle generation ----
  // SalvaResultados: no average over exhausts.
  void SetLimitesOfMediaEscap(bool) override {}

  // ---- Its own ----
  // ExecutaEnsaio: the oldest measurement with retries, with no moving average and the phase's own
  // DelayMedicao.
  domain::TResultado ExecutaEnsaio(TTipoRotacao Tipo, uint32_t& Tempo, uint32_t X) override {
    return this->MedeGasesTentativas(Tipo, Tempo, X, 0, 0);
  }

 protected:
  // ---- From the oldest generation ----
  // TSelVeic.ReadConf, WriteConf (and its own LeCombustivel: no default fuel), CarregaLimites,
  // CopiaModelosRel, SalvaGeral, SalvaLeiturasGases, MontaInformacoes, SalvaInfo.
  const TChavesSelVeic& ChavesSelVeic() const override { return ChavesSelVeicDumeli(); }
  const TLeituraLimites& LeituraLimites() const override { return LeituraLimitesDumeli(); }
  const TEscritaResultados& EscritaResultados() const override { return EscritaResultadosDumeli(); }
  void ComparaLimites(const TTabelaLimite& tabela, const TDiluicao& diluicao, TGasesCalculados& Gases,
                      std::vector<std::string>& Falhas) override {
    ComparaLimitesDumeli(tabela, diluicao, Gases, Falhas);
  }
  // ControlaSelecionador (and, from the middle generation, VeiculoToMsg and ExecutaInspecaoVisual):
  // vehicle types Carro, Moto and Diesel only.
  bool CategoriaDaGeracao(TCategoriaVeiculo categoria) const override {
    return categoria == TCategoriaVeiculo::Carro || categoria == TCategoriaVeiculo::Moto ||
           categoria == TCategoriaVeiculo::Diesel;
  }
  // It produces only the codes 0 and 5 itself: a fault of its own ends the test like an
  // interruption (nothing saved), after the message.
  domain::TResultado ErroDesconhecido() const override { return domain::TResultado::tResLoopInterr; }

  // ---- From the middle generation ----
  // MantemRotacao: the banner shows the caller's text alone.
  std::string SufixoMantemRotacao(const std::string&, TTipoRotacao) override { return {}; }
  // AguardaMLTempo: the idle hold without engine-speed capture says so.
  std::string TextoAguardaSemRpmML() override { return this->GetMensagem("msgAguardaSemRpmML"); }
  // (VerificaEstabilidadeML has no switch in the limits: it always runs.)

  // ---- Its own ----
  // VerificaRpm: the older check, with no speed kept for leaving the window.
  void RegistraValorForaDaFaixa(TRpm&, TTipoRotacao, uint32_t) override {}
  // TesteContinuoGases: a gauge for cars and motorcycles only.
  TFaixaContinuo FaixaRpmContinuo(TCategoriaVeiculo categoria) const override {
    return FaixaRpmContinuoBracela(categoria);
  }
  // AguardaSaidaML: the loop flag is not set before the wait, and the hold without engine-speed
  // capture shows the no-speed text with either instrument.
  void IniciaEsperaSaidaML() override {}
  std::string TextoSemRpmSaidaML(const std::string& TextoSemRpm) override { return TextoSemRpm; }
  // PreTesteGases: no optional purge (Acelera, DescontaminaCarter and PreTesteOpacidade have no
  // switches: their limits' values are fixed by the oldest generation's reading).
  domain::TResultado PurgaPreTeste() override { return TRotinasBracela::PurgaPreTeste(*this); }
  // EnviaFaixasParams: the middle generation's ranges, the dilution's without an upper bound.
  std::vector<TFaixaParam> FaixasParams(const TLimites& limites, const TTabelaLimite& tabela,
                                        double opacMax) const override {
    return FaixasParamsFiorane(limites, tabela, opacMax);
  }
  // MedeOpacidade is the newest one, but the engine has no ValorCampoAdd1 to explain it in.
  void ExplicaFimDoCiclo(std::string_view, uint32_t) override {}
};

}  // namespace fumetra::normframework

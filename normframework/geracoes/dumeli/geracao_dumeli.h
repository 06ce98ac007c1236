#pragma once
// The oldest framework generation, first carried by the Dumeli plug-in (also Esparo's): everything
// it does differently from the newest generation. Where it carries the middle generation's form of
// an operation (the holds, the waits for idle, the stability checks, the gas measurement and its
// samples, the black-smoke acceleration, the checklists, the continuous gas test, the vehicle
// types, the purge without option, the result files' skeleton), it takes it from
// TGeracaoBracela; the operations below are this generation's own. Every operation that neither
// overrides is the newest generation's.
#include <string>
#include <vector>

#include "geracoes/bracela/geracao_bracela.h"
#include "geracoes/dumeli/limites_dumeli.h"
#include "geracoes/dumeli/resultados_dumeli.h"
#include "geracoes/dumeli/rotinas_dumeli.h"
#include "geracoes/dumeli/sel_veic_dumeli.h"

namespace fumetra::normframework {

template <class TBase>
class TGeracaoDumeli : public TGeracaoBracela<TBase> {
 public:
  using TGeracaoBracela<TBase>::TGeracaoBracela;

  domain::TResultado AguardaAquecimento() override { return TRotinasDumeli::AguardaAquecimento(*this); }
  domain::TResultado MedeGasesTentativas(TTipoRotacao Rpm, uint32_t& Tempo, uint32_t TempoTotal, int32_t Media,
                                         int32_t Delay) override {
    return TRotinasDumeli::MedeGasesTentativas(*this, Rpm, Tempo, TempoTotal, Media, Delay);
  }

 protected:
  // It numbers its results without the black-smoke verdict and produces only 0 and 5 itself: a
  // fault of its own ends the test like an interruption (nothing saved), after the message.
  domain::TResultado ErroDesconhecido() const override { return domain::TResultado::tResLoopInterr; }
  // VerificaRpm: the older check, but its speed record keeps no speed that left its window.
  void RegistraValorForaDaFaixa(TRpm&, TTipoRotacao, uint32_t) override {}
  // ComparaLimites and EnviaFaixasParams: six limits per speed and the dilution minimum.
  void ComparaLimites(const TTabelaLimite& tabela, const TDiluicao& diluicao, TGasesCalculados& Gases,
                      std::vector<std::string>& Falhas) override {
    ComparaLimitesDumeli(tabela, diluicao, Gases, Falhas);
  }
  std::vector<TFaixaParam> FaixasParams(const TLimites& limites, const TTabelaLimite& tabela,
                                        double opacMax) const override {
    return FaixasParamsDumeli(limites, tabela, opacMax);
  }
  // Acelera always waits for the engine to leave idle first and goes on to the acceleration
  // whatever that wait gives.
  domain::TResultado EsperaSaidaAntesDeAcelerar(TTemposRPM& Tempos, const std::string& TextoSemRpm,
                                                const std::string& Banner, bool& LePico) override {
    this->AguardaSaidaML(Tempos, TextoSemRpm, Banner, LePico);
    return domain::TResultado::tErrNone;
  }
  // MedeOpacidade: every arrival at the cut-off speed is held against TempoMaxAcelValidacao.
  TTentativasCorte TentativasDoCorte(const TLimites& limites) const override {
    const TEnsaioOpacidade& ensaio = limites.EnsaioOpac();
    return TTentativasCorte::SempreValidada(ensaio.TentativasChegadasRC, ensaio.TentativasValidacaoRC,
                                            limites.TempoMaxAcelValidacao());
  }

  const TLeituraLimites& LeituraLimites() const override { return LeituraLimitesDumeli(); }
  const TEscritaResultados& EscritaResultados() const override { return EscritaResultadosDumeli(); }
  const TChavesSelVeic& ChavesSelVeic() const override { return ChavesSelVeicDumeli(); }
};

}  // namespace fumetra::normframework

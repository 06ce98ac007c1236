#pragma once
// The official procedures that several regulation units share: the gas test of a car or a
// motorcycle walked over exhausts and fuels, and the opacity test of a diesel vehicle. A unit
// derives from TProcedimentosOficiais and picks, through small tables of steps, where its
// regulation differs; the choice of procedure by instrument and category and the save rule are
// here too.
#include "engine/normativa.h"

namespace fumetra::normframework {

class TProcedimentosOficiais : public TNormativa {
 public:
  using TNormativa::TNormativa;

  virtual domain::TResultado ProcedimentoCarro() = 0;
  virtual domain::TResultado ProcedimentoMoto() = 0;
  virtual domain::TResultado ProcedimentoDiesel() = 0;

 protected:
  // What sets one regulation's gas test of a category apart.
  struct TPassosGases {
    bool recarregaConfiguracao = false;      // the configuration is reread first
    bool mostraPaineis = false;              // the panels are shown after the pre-test
    bool descontaminacaoCarter = false;      // crankcase decontamination before the measurements
    bool acelerada = false;                  // the accelerated measurement before idle
    bool linhaDiagnostico = false;           // one diagnostic line per reading
    bool retiraSondaPorEscapamento = false;  // "remove the probe" at the start of every exhaust
    bool sondaPorCombustivel = false;        // the probe is asked for per fuel (else per exhaust)
  };
  // What sets one regulation's diesel test apart.
  struct TPassosDiesel {
    // An idle that is not stable rejects the test and ends it (else it fails it and goes on).
    bool marchaLentaInstavelRejeita;
    // A cut-off speed out of its window fails the test (else only the speed check's verdict holds).
    bool corteForaReprova;
  };

  // The gas analyser runs the car or motorcycle procedure, the opacimeter the diesel one; then the
  // save rule. A category or instrument without a procedure runs nothing, saves nothing and ends
  // normally.
  domain::TResultado ExecutaOficial() override;
  // The instrument whose procedures the official branch runs: the configured one, unless the
  // regulation ignores it.
  virtual domain::TEquipamento EquipamentoDoProcedimento() const;
  // Runs after the car procedure, before the save.
  virtual void AposProcedimentoCarro() {}

  // The whole gas test: the configuration reread when asked, the first reading, then
  // MedeGasesDoVeiculo.
  domain::TResultado ProcedimentoGases(const TPassosGases& passos);
  // From the pre-test on: the pre-test, its speed verdict, then every exhaust and fuel. The
  // first reading exists.
  domain::TResultado MedeGasesDoVeiculo(const TPassosGases& passos);
  // Exhausts, fuels and readings back to the first.
  void ZeraIndices() { fEscapAtual = vIndexCombAtual = fLeituraAtual = 0; }
  domain::TResultado ProcedimentoDiesel(const TPassosDiesel& passos);
  // The test is saved when the procedure ended normally, or the test was rejected, or it failed for
  // black smoke or for the HC ceiling; never twice.
  bool DeveSalvar(domain::TResultado resultado) const;
  // Tells the operator a failed speed result of the pre-test; true when the speed was out of range.
  bool AvisaResultadoRpm();
  // The black-smoke question of the diesel test (form fumaca_preta), asked afresh.
  bool PerguntaFumacaPreta();
  // Announces a fuel when the vehicle has several.
  void AnunciaCombustivel();
  // True when a measurement must end the procedure: an error, an interrupted test, a high dilution
  // factor or the instrument's HC ceiling.
  bool EncerraMedicao(domain::TResultado resultado) const;

 private:
  // The measurements of one fuel of one exhaust; false when the procedure must end with resultado.
  bool MedeCombustivel(const TPassosGases& passos, domain::TResultado& resultado);
  // "Insert the probe" with one exhaust (the probe check), else the exhaust's number.
  domain::TResultado PedeSondaDoEscapamento();
};

}  // namespace fumetra::normframework

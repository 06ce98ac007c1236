#pragma once
// The Arvelo regulation (class TResolucao), on the generation just before the newest
// (TGeracaoArvelo): official gas tests of cars and motorcycles, whatever instrument is configured.
// The car test looks its limits up before the pre-test and sends the operator back to the
// vehicle selection until they are found; vehicles with factory turbo air injection are not
// judged on dilution and get their own report layout.
#include "geracoes/arvelo/geracao_arvelo.h"
#include "procedimentos/procedimentos_oficiais.h"

namespace fumetra::normframework {

class TResolucao : public TGeracaoArvelo<TProcedimentosOficiais> {
 public:
  // The plug-in's engine, created on first use; it lives until the plug-in is unloaded.
  static TResolucao& GI();

  domain::TResultado ProcedimentoCarro() override;
  domain::TResultado ProcedimentoMoto() override;
  // This regulation has no diesel test: nothing is measured.
  domain::TResultado ProcedimentoDiesel() override { return domain::TResultado::tErrNone; }

 protected:
  // Cars and motorcycles run their procedure with either instrument, then the save rule; other
  // categories run nothing.
  domain::TResultado ExecutaOficial() override;
  // The car is held at the accelerated speed only for its measurement there (no crankcase
  // decontamination); the motorcycle at idle alone.
  TRotacoesDoTeste RotacoesDoProcedimento(TCategoriaVeiculo categoria, const TLimites& limites) const override;

 private:
  // Creates the first reading until a limits section is found, sending the operator back to the
  // vehicle selection each time none is; false when the selection was cancelled.
  bool LimitesEncontradosOuNovaSelecao();
  // The dilution judgement, the report layout and the information line of turbo air injection.
  void AplicaInjecaoArTurbo();
  // A two-stroke engine is tested only with the single fuel of code 1.
  bool CombustivelPermitidoDoisTempos() const;
};

}  // namespace fumetra::normframework

#pragma once
// The Dumeli regulation, on the oldest framework generation (TGeracaoDumeli): cars with the
// secondary-air-injection check and motorcycles with the gas analyser, diesel vehicles with the
// opacimeter; the configured instrument picks the procedure.
#include "geracoes/dumeli/geracao_dumeli.h"
#include "procedimentos/procedimentos_antigos.h"

namespace fumetra::normframework {

inline constexpr TVarianteAntiga kVarianteDumeli{.ZeraResultadoAntesDaInjecao = true};

class TDumeli : public TGeracaoDumeli<TProcedimentosAntigos> {
 public:
  TDumeli();
  // The plug-in's engine, created on first use; it lives until the plug-in is unloaded.
  static TDumeli& GI();

  domain::TResultado ProcedimentoDiesel() override;

 protected:
  // The configured instrument picks the procedure: the opacimeter's diesel test, or the gas
  // analyser's car or motorcycle test.
  domain::TEquipamento EquipamentoDoProcedimento() const override {
    return TProcedimentosOficiais::EquipamentoDoProcedimento();
  }
};

}  // namespace fumetra::normframework

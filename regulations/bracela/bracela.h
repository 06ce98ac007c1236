#pragma once
// The Bracela regulation, on the middle framework generation (TGeracaoBracela): the official gas
// test of a car and of a motorcycle, the official opacity test, and the green-seal label that a
// car's saved result and continuous test carry.
#include <string_view>

#include "geracoes/bracela/geracao_bracela.h"
#include "procedimentos/procedimentos_oficiais.h"

namespace fumetra::normframework {

class TBracela : public TGeracaoBracela<TProcedimentosOficiais> {
 public:
  // The plug-in's engine, created on first use; it lives until the plug-in is unloaded.
  static TBracela& GI();

  domain::TResultado ProcedimentoCarro() override;
  domain::TResultado ProcedimentoMoto() override;
  domain::TResultado ProcedimentoDiesel() override;

  // Puts the green-seal text chosen by the vehicle's catalyst answer into ValorCampoAdd1.
  void InformaSeloVerde();

  // The label's texts: fixed, in Spanish, never translated.
  static constexpr std::string_view kComSeloVerde = "Vehículo con sello verde";
  static constexpr std::string_view kSemSeloVerde = "Vehículo sin sello verde";

 protected:
  // A car's continuous gas test carries the label from its first reading.
  domain::TResultado ExecutaContinuo() override;
  // The label of the official car test, in place before the result is saved.
  void AposProcedimentoCarro() override { InformaSeloVerde(); }
};

}  // namespace fumetra::normframework

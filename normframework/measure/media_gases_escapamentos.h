#pragma once
// The samples of every exhaust of one fuel, at idle and at the accelerated speed, for judging
// their average when a regulation judges the gases on the mean over the exhausts.
#include <functional>

#include "domain/gases.h"
#include "gases/gases_calculados_media.h"
#include "records/framework_enumerations.h"

namespace fumetra::normframework {

// A regulation's recalculation of a sample's gases (the five values) at a speed.
using TFormulaCalculados = std::function<domain::TGases(const TGasesCalculados& Gases, TTipoRotacao Rpm)>;

class TMediaGasesEscapamentos {
 public:
  TGasesCalculadosMedia& Media(TTipoRotacao Rpm) { return Rpm == TTipoRotacao::rMA ? FMediaMA : FMediaML; }
  TResultadoTeste Resultado() const { return FResultado; }
  void SetResultado(TResultadoTeste resultado) { FResultado = resultado; }

  TGasesCalculadosMedia FMediaML;
  TGasesCalculadosMedia FMediaMA;

 private:
  TResultadoTeste FResultado = TResultadoTeste::resSemMedicao;
};

}  // namespace fumetra::normframework

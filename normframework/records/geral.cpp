/*
 * Puts an outcome record back to not measured, while its code, date and texts keep what they held.
 */
#include "records/geral.h"

namespace fumetra::normframework {

void TGeral::Inicializa() {
  Resultado = TResultadoTeste::resSemMedicao;
  FatorDiluicaoElevado = false;
  Interrompido = false;
  MotivoRepInterr = TMotivoRepInterr::inNil;
  // A fresh TRpm also drops the speed limits, which must then be loaded again.
  Rpm = TRpm();
  Rpm.TipoRotacao = TTipoRotacao::rNil;
  Rpm.Resultado = TResultadoLocal::rpmOk;
  Rpm.SetAtual(0);
  RpmErroIn = TTipoRotacao::rNil;
  RpmValorErro = 0;
  TempMedidoML = 0;
  TempMedidoMA = 0;
}

}  // namespace fumetra::normframework

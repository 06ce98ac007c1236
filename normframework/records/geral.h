#pragma once
// TGeral: the outcome of one official reading, and (the engine's own) of the whole test.
#include <cstdint>
#include <string>

#include "records/framework_enumerations.h"
#include "numbers/date_time.h"
#include "records/rpm.h"

namespace fumetra::normframework {

class TGeral {
 public:
  TGeral() { Inicializa(); }
  // Not measured, no flags, no motive, a fresh speed record.
  void Inicializa();
  // Forgets the measured temperatures, as when temperature capture is switched.
  void LimpaTemperaturas() {
    TempMedidoML = 0;
    TempMedidoMA = 0;
  }

  uint32_t Codigo = 0;  // the test code of the result store
  TResultadoTeste Resultado = TResultadoTeste::resSemMedicao;
  bool FatorDiluicaoElevado = false;
  bool Interrompido = false;
  TMotivoRepInterr MotivoRepInterr = TMotivoRepInterr::inNil;
  TRpm Rpm;
  TTipoRotacao RpmErroIn = TTipoRotacao::rNil;  // speed of the test's first speed failure
  uint32_t RpmValorErro = 0;
  std::string RpmValorErroStr;
  uint32_t TempMedidoML = 0;  // degrees Celsius
  uint32_t TempMedidoMA = 0;
  uint32_t TempMedidoRC = 0;
  numbers::DateTime DataHora = 0;
  std::string Comentarios;
  std::string Informacoes;
  std::string AutoErrosRpm;
};

// A measurement may overwrite a result only while the motive is inNil or repGases.
inline bool MedicaoPodeSobrescrever(TMotivoRepInterr motivo) {
  return static_cast<uint8_t>(motivo) < static_cast<uint8_t>(TMotivoRepInterr::repInspVisual);
}

}  // namespace fumetra::normframework

#pragma once
// TRpm: the engine-speed record of one general record (each official reading's and the test's
// own). It tracks the latest speed, the lowest and highest seen, the running deceleration, and
// the first speed failure at each speed with the last valid speed before it.
#include <cstdint>
#include <string>

#include "records/framework_enumerations.h"

namespace fumetra::normframework {

class TRpm {
 public:
  TRpm();
  // Latest speed and the deceleration start and end back to none.
  void Inicializa();

  uint32_t MinLido() const { return fMinLido; }
  uint32_t MaxLido() const { return fMaxLido; }
  uint32_t Atual() const { return fAtual; }
  // Stores the speed, tracks the deceleration (it starts when the speed is between the idle upper
  // bound and the accelerated lower bound, and ends when it is back at idle) and the spread.
  void SetAtual(uint32_t V);
  // Clears the lowest, highest and latest speed (engine-speed capture switched).
  void LimpaLeituras();

  // ms: 0 before a deceleration starts, its length once it ended, the time so far while it runs.
  uint32_t TempoDesaceleracao() const;
  bool TimeOutDesacel() const { return TempoMaxDesacel != 0 && TempoDesaceleracao() > TempoMaxDesacel; }

  uint32_t ValorForaML() const { return fValorForaML; }
  uint32_t ValorForaMA() const { return fValorForaMA; }
  // The speed at which the idle (rML) or accelerated (rMA) window was left; other kinds keep none.
  void RegistraValorFora(TTipoRotacao Tipo, uint32_t V) {
    if (Tipo == TTipoRotacao::rML) fValorForaML = V;
    if (Tipo == TTipoRotacao::rMA) fValorForaMA = V;
  }

  TTipoRotacao TipoRotacao = TTipoRotacao::rNil;
  uint32_t LastValidMA = 0;
  uint32_t LastValidML = 0;
  uint32_t LastValidRC = 0;
  uint32_t MedidoML = 0;
  uint32_t MedidoMA = 0;
  uint32_t LimInfMA = 0;
  uint32_t LimSupMA = 0;
  uint32_t LimInfML = 0;
  uint32_t LimSupML = 0;
  uint32_t MedidoRC = 0;
  uint32_t TempoMaxDesacel = 0;  // ms, 0 = no limit
  std::string ErroML;
  std::string ErroMA;
  std::string ErroRC;
  TResultadoLocal Resultado = TResultadoLocal::rpmOk;
  TResultadoLocal ResultadoRC = TResultadoLocal::rpmOk;

 private:
  uint32_t fMinLido = 0;
  uint32_t fMaxLido = 0;
  uint32_t fAtual = 0;
  uint64_t fInicioDesacel = 0;  // ticks, 0 = not yet
  uint64_t fTerminoDesacel = 0;
  uint32_t fValorForaML = 0;
  uint32_t fValorForaMA = 0;
};

}  // namespace fumetra::normframework

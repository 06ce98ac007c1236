#pragma once
// One official reading: one per exhaust and fuel of the test (gas analyser) or per exhaust
// (opacimeter), owned by the engine from its creation until the test ends, with its own limits,
// the last stored gas sample at each speed, its opacity peaks and its outcome.
#include <cstdint>
#include <vector>

#include "config/combustivel.h"
#include "gases/gases_calculados.h"
#include "limits/limites.h"
#include "records/geral.h"

namespace fumetra::normframework {

// Times and speeds of one acceleration of the opacity cycle (ms and rpm).
struct TTemposRPM {
  uint32_t SaidaML = 0;        // from the request to leaving idle
  uint32_t ChegadaRMAC = 0;    // to reach the cut-off speed
  uint32_t Desaceleracao = 0;  // of the last deceleration
  uint32_t RotMax = 0;         // highest and lowest speed during the hold
  uint32_t RotMin = 0;
  uint32_t Corte = 0;          // speed at arrival
};

// One opacity peak.
struct TOpacidadeLida {
  double Valor = 0;     // peak absorption coefficient, 1/m
  uint32_t RpmMax = 0;  // highest speed during the hold
  uint32_t Temp = 0;    // degrees Celsius
  TTemposRPM TemposRPM;
};

class TLeituraOficial {
 public:
  TLeituraOficial() = default;
  // The computed samples point at the reading's own fuel, so a reading stays where it was made.
  TLeituraOficial(const TLeituraOficial&) = delete;
  TLeituraOficial& operator=(const TLeituraOficial&) = delete;

  // Stores a gas sample at idle or at the accelerated speed as the reading's own copy; a sample
  // of the reading's fuel is tied to the reading's copy of that fuel.
  void GuardaGases(TGasesCalculados& destino, const TGasesCalculados& amostra) const;

  // The lowest or highest peak of the entries Indice1 .. Indice2 of OpacLida, the upper index cut
  // to the list; 0 when Indice1 is beyond the list.
  double GetOpacMinLida(uint16_t Indice1, uint16_t Indice2) const;
  double GetOpacMaxLida(uint16_t Indice1, uint16_t Indice2) const;

  bool FPurgaCancelada = false;  // the operator skipped the optional purge
  TLimites Limites;
  uint16_t Escapamento = 0;
  config::TCombustivel Combustivel;  // the reading's fuel (gas analyser); a copy of the vehicle's
  TGasesCalculados GasesCalculadosML;
  TGasesCalculados GasesCalculadosMA;
  TGeral Geral;
  std::vector<TOpacidadeLida> OpacLida;  // one per recorded acceleration, in order
  double VariacaoOpac = 0;
  double MediaOpac = 0;
  double MenorValorValido = 0;
  double MaiorValorValido = 0;
};

}  // namespace fumetra::normframework

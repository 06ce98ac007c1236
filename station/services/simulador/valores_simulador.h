#pragma once
// The simulator's values: the positions of its sliders, the readings they stand for, the maxima
// since the last peak request, the answers to the gas analyser's request frames and the
// opacimeter's values. Qt-free; the simulator window only moves the positions.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "domain/enumerations.h"
#include "domain/records.h"

namespace fumetra::services::simulador {

// One slider: its range, its initial position and how its label shows a position.
struct TSlider {
  const char* nome;    // object name
  const char* rotulo;  // label prefix, e.g. "HC: "
  int maximo;          // the range is 0 … maximo
  int inicial;
  double divisor;      // label value = position / divisor
  double fator;        // label value = position × fator / divisor
};

enum class TIndiceSlider : uint8_t { HC, CO, CO2, O2, NOx, Rpm, Temp, Opac };
inline constexpr size_t kNumSliders = 8;

// The eight sliders in TIndiceSlider order.
const std::array<TSlider, kNumSliders>& Sliders();

using TPosicoes = std::array<int, kNumSliders>;
TPosicoes PosicoesIniciais();

// The label of a slider at a position ("CO: 2,8"), numbers with a decimal comma.
std::string TextoRotulo(TIndiceSlider slider, int posicao);

class TValoresSimulador {
 public:
  TValoresSimulador();

  // Takes every field from the positions (clamped to each slider's range) and raises the maxima.
  void Atualiza(const TPosicoes& posicoes);

  // Prepares the answer to a request frame (by its command byte); an empty frame prepares nothing.
  void PreparaResposta(std::span<const uint8_t> requisicao);
  // Hands the prepared answer over and forgets it: a second read without a new request is empty.
  fumetra::domain::TResultado EntregaResposta(fumetra::domain::TArrayByte& resposta);
  const std::vector<uint8_t>& RespostaPreparada() const { return vResp; }

  // The current values, or with `pico` the maxima since the previous peak request (which then
  // start again from 0). The other fields of the record are left alone.
  void PreencheOpacimetro(fumetra::domain::TMedicoesOpa& medicao, bool pico);

  double vHC = 0, vCO = 0, vCO2 = 0, vO2 = 0, vNOx = 0, vOpac = 0;
  uint32_t vRpm = 0;
  uint16_t vTemp = 0;
  double vRpmMax = 0, vTempMax = 0, vOpacMax = 0;

 private:
  std::vector<uint8_t> vResp;
};

}  // namespace fumetra::services::simulador

#pragma once
// Values that a plug-in pushes by name (AtualizaCalculados): the engine speed and the temperature
// go to their gauges, every other name to the parameter panel of that name.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace fumetra::services::hospedeiro {

struct TDestinosCalculados {
  std::function<void(uint32_t rpm)> rpm;
  std::function<void(uint16_t temp)> temp;
  std::function<void(const std::string& nome, double valor)> painel;
};

// Each name with the value of the same index; names past the last value are skipped. Speeds and
// temperatures are rounded half to even and kept within their displays' range (negative as 0).
void DistribuiCalculados(std::span<const std::string> nomes, std::span<const double> valores,
                         const TDestinosCalculados& destinos);

// A whole number of the displays from a plug-in's real: half to even, clamped to [0, maximo];
// not-a-number gives 0.
uint32_t InteiroDeExibicao(double valor, uint32_t maximo);

}  // namespace fumetra::services::hospedeiro

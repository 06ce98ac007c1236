/*
 * Stores gas samples in a reading and answers the extremes of its opacity peaks. Both peak queries
 * cut the same inclusive index range first, then compare by value alone.
 */
#include "records/leitura_oficial.h"

#include <algorithm>
#include <span>

namespace fumetra::normframework {

void TLeituraOficial::GuardaGases(TGasesCalculados& destino, const TGasesCalculados& amostra) const {
  // The copy brings along the sample's fuel pointer; on a matching code it is moved to the
  // reading's own fuel, which lives as long as the reading.
  destino = amostra;
  const config::TCombustivel* combustivel = amostra.CombustivelAtual();
  if (combustivel && combustivel->Codigo == Combustivel.Codigo) destino.SetCombustivelAtual(&Combustivel);
}

namespace {

// The peaks Indice1 .. Indice2 (the upper index cut to the list); empty when Indice1 is beyond it.
std::span<const TOpacidadeLida> Trecho(const std::vector<TOpacidadeLida>& picos, uint16_t Indice1, uint16_t Indice2) {
  // This also catches an empty list, so the size minus one below cannot wrap.
  if (Indice1 >= picos.size() || Indice2 < Indice1) return {};
  const size_t ultimo = std::min<size_t>(Indice2, picos.size() - 1);
  // Both ends count: with 5 peaks, 2 to 9 is cut to 2 to 4 and gives 3 entries.
  return std::span(picos).subspan(Indice1, ultimo - Indice1 + 1);
}

bool MenorValor(const TOpacidadeLida& a, const TOpacidadeLida& b) { return a.Valor < b.Valor; }

}  // namespace

double TLeituraOficial::GetOpacMinLida(uint16_t Indice1, uint16_t Indice2) const {
  const auto picos = Trecho(OpacLida, Indice1, Indice2);
  return picos.empty() ? 0 : std::min_element(picos.begin(), picos.end(), MenorValor)->Valor;
}

double TLeituraOficial::GetOpacMaxLida(uint16_t Indice1, uint16_t Indice2) const {
  const auto picos = Trecho(OpacLida, Indice1, Indice2);
  return picos.empty() ? 0 : std::max_element(picos.begin(), picos.end(), MenorValor)->Valor;
}

}  // namespace fumetra::normframework

#pragma once
// Instruments: the base of both instrument drivers and the folder word of each instrument, from
// which the configuration builds section names, recognition keys and instrument folder names.
#include <string_view>

#include "domain/enumerations.h"

namespace fumetra::domain {

class TEquipamentoGeral {
 public:
  virtual ~TEquipamentoGeral() = default;
  bool Conectado = false;
};

// "" for eqNil, "K7" for the gas analyser, "Opa" for the opacimeter; "" for any other ordinal.
constexpr std::string_view PastaEquipamento(TEquipamento equipamento) {
  switch (equipamento) {
    case TEquipamento::eqNil: return "";
    case TEquipamento::eqK7: return "K7";
    case TEquipamento::eqOpacimetro: return "Opa";
  }
  return "";
}

// True for the three named ordinals.
constexpr bool IsValidEquipamento(int ordinal) { return ordinal >= 0 && ordinal < kTEquipamentoCount; }

}  // namespace fumetra::domain

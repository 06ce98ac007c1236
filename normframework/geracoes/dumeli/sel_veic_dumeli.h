#pragma once
// The oldest generation's vehicle answers have no catalyst, no national/imported code and no air
// injection or turbo, and an answer without fuels leaves the vehicle with none (the procedures
// then measure no reading).
#include "selveic/chaves_sel_veic.h"

namespace fumetra::normframework {

class TChavesSelVeicDumeli : public TChavesSelVeic {
 public:
  void LeChavesVeiculo(const ini::IniDocument&, TSelVeic&) const override {}
  void GravaChavesVeiculo(ini::IniDocument&, const TSelVeic&) const override {}
  void CompletaCombustiveis(config::TCombustiveis&) const override {}
};

const TChavesSelVeic& ChavesSelVeicDumeli();

}  // namespace fumetra::normframework

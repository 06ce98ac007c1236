#pragma once
// The middle generation's vehicle answers have no national/imported code and no air injection or
// turbo: of the newest generation's own vehicle keys it reads and writes Catalisador alone.
#include "selveic/chaves_sel_veic.h"

namespace fumetra::normframework {

class TChavesSelVeicBracela : public TChavesSelVeic {
 public:
  void LeChavesVeiculo(const ini::IniDocument& arquivo, TSelVeic& selVeic) const override;
  void GravaChavesVeiculo(ini::IniDocument& arquivo, const TSelVeic& selVeic) const override;
};

const TChavesSelVeic& ChavesSelVeicBracela();

}  // namespace fumetra::normframework

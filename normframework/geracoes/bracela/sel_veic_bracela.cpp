/*
 * Carries the catalyst answer between the vehicle selection and the Veiculo section of an ini
 * file; reading and writing must keep the same section and key, or a saved answer would not come
 * back.
 */
#include "geracoes/bracela/sel_veic_bracela.h"

#include "config/ini_values.h"
#include "ini/ini_document.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

void TChavesSelVeicBracela::LeChavesVeiculo(const ini::IniDocument& arquivo, TSelVeic& selVeic) const {
  // A missing key sets false, replacing whatever selVeic held.
  selVeic.SetCatalisador(config::LerBooleano(arquivo, "Veiculo", "Catalisador", false));
}

void TChavesSelVeicBracela::GravaChavesVeiculo(ini::IniDocument& arquivo, const TSelVeic& selVeic) const {
  arquivo.SetValue("Veiculo", "Catalisador", selVeic.Catalisador() ? "1" : "0");
}

const TChavesSelVeic& ChavesSelVeicBracela() {
  static const TChavesSelVeicBracela chaves;
  return chaves;
}

}  // namespace fumetra::normframework

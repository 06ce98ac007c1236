#pragma once
// The values the station gives a report's variables besides the translated labels.
#include <string>
#include <string_view>

#include "domain/records.h"

namespace fumetra::services::relatorio {

struct TRotulosEquip {
  std::string nrSerie;      // "Nr. Série" in the current language
  std::string homologacao;  // "Homologação"
  std::string pef;          // "PEF"
};

// "<nrSerie>: <NrSerie> - <homologacao>: <Homologacao> - <pef>: <PEF>", each part only when its
// value is not empty, " - " only between parts.
std::string MontaEquipDados(const domain::TDadosEquip& dados, const TRotulosEquip& rotulos);

// The registration data of the instrument a test was made with, named by its general record's
// `equip` word ("K7" or "Opa", any letter case), whatever instrument is configured now. A word
// that names no instrument gives no data: the sheet then shows no instrument rather than another
// one's.
domain::TDadosEquip DadosEquipDoTeste(const domain::TArrayDadosEquip& dados, std::string_view equip);

}  // namespace fumetra::services::relatorio

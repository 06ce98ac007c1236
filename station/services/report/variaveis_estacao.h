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

}  // namespace fumetra::services::relatorio

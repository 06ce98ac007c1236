/*
 * Stores samples under the set's fuel and averages them on request. The sums are rebuilt from the
 * stored items each time, so removing an item needs no correction elsewhere.
 */
#include "gases/gases_calculados_media.h"

#include "gases/computed_gas_formulas.h"

namespace fumetra::normframework {

void TGasesCalculadosMedia::Insert(const domain::TGases& calculados) {
  // Takes the fuel set at this moment; changing it later does not restamp items already stored.
  TGasesCalculados copy(Combustivel);
  copy.SetGases(calculados);
  items_.push_back(copy);
}

TGasesCalculados TGasesCalculadosMedia::Calculados() const {
  long double hc = 0, co = 0, co2 = 0, o2 = 0, nox = 0;
  for (const TGasesCalculados& item : items_) {
    hc += item.HC();
    co += item.CO();
    co2 += item.CO2();
    o2 += item.O2();
    nox += item.NOx();
  }
  const size_t n = items_.size();
  TGasesCalculados media(Combustivel);
  // Half to even shows here: HC of 100 and 101 average 100.5, stored as 100.
  media.SetGases(formulas::MediaInteira(hc, n, "vHC"), formulas::MediaDuasCasas(co, n, "vCO"),
                 formulas::MediaDuasCasas(co2, n, "vCO2"), formulas::MediaDuasCasas(o2, n, "vO2"),
                 formulas::MediaInteira(nox, n, "vNOx"));
  return media;
}

}  // namespace fumetra::normframework

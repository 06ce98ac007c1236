/*
 * Writes one gas sample into a record through the file's typed setter, which adds a field the file
 * does not define. The caller's prefix keeps several samples apart in one record.
 */
#include "results/campos_gases.h"

#include <string>

namespace fumetra::normframework {

void GravaGasesCalculados(ArquivoResultado& f, size_t r, std::string_view prefixo, const TGasesCalculados& g,
                          bool comLambda) {
  // A prefix of "x" turns "hc" into "xhc".
  const auto campo = [&](std::string_view nome) { return std::string(prefixo) + std::string(nome); };
  f.Real(r, campo("hc"), g.HC());
  f.Real(r, campo("co"), g.CO());
  f.Real(r, campo("co2"), g.CO2());
  f.Real(r, campo("o2"), g.O2());
  f.Real(r, campo("nox"), g.NOx());
  f.Real(r, campo("hcc"), g.HCc());
  f.Real(r, campo("coc"), g.COc());
  f.Real(r, campo("dil"), g.Dil());
  f.Real(r, campo("fdil"), g.FatorDiluicao());
  if (comLambda) f.Real(r, campo("lambda"), g.Lambda());
}

}  // namespace fumetra::normframework

#pragma once
// The gas fields of one sample in a readings file: the five gases and the values computed on them.
#include <cstddef>
#include <string_view>

#include "gases/gases_calculados.h"
#include "results/arquivo_resultado.h"

namespace fumetra::normframework {

// `<prefixo>hc`, `co`, `co2`, `o2`, `nox`, `hcc`, `coc`, `dil`, `fdil` and, with comLambda (the
// generation's files carry it), `lambda`, of record r.
void GravaGasesCalculados(ArquivoResultado& f, size_t r, std::string_view prefixo, const TGasesCalculados& g,
                          bool comLambda);

}  // namespace fumetra::normframework

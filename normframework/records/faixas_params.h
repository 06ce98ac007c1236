#pragma once
// The gauge ranges a reading's limits give the host's parameters (SetFaixaParam), in the order
// they are sent. Pure: the limits, the table of the speed and the vehicle's opacity limit in.
#include <string_view>
#include <vector>

#include "domain/enumerations.h"
#include "limits/limites.h"

namespace fumetra::normframework {

struct TFaixaParam {
  const char* Nome;
  domain::TCategoriaParam Categoria;
  double LimInf;
  double LimSup;
};

// The newest generation's twelve ranges.
std::vector<TFaixaParam> FaixasParamsAtuais(const TLimites& limites, const TTabelaLimite& tabela, double opacMax);
// The same without the NOx and lambda ranges (the older generations have neither limit).
std::vector<TFaixaParam> FaixasParamsSemNOxLambda(const TLimites& limites, const TTabelaLimite& tabela, double opacMax);
// The range of that name in the list (which must hold it).
TFaixaParam& FaixaDe(std::vector<TFaixaParam>& faixas, std::string_view nome);

}  // namespace fumetra::normframework

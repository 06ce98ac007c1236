#pragma once
// The [expressions] of a layout's texts:
//   [nome]                      a report variable ("" when unknown or without a value)
//   [Dados_FastDataSet."campo"] a field of the data set's current row ("" without a row or field;
//                               a numeric 0 shows the context's textoZero when it has one)
//   [Page#], [TotalPages#]      the page number and the page count (filled in after pagination)
// Everything else is literal text; a "[" without its "]" stays as it is. Substituted values are
// never read again as expressions.
#include <optional>
#include <string>
#include <string_view>

#include "report/layout/dados_relatorio.h"
#include "report/layout/variaveis_relatorio.h"

namespace fumetra::services::relatorio {

struct TContextoExpressao {
  const TVariaveisRelatorio& variaveis;
  const TDadosRelatorio& dados;
  const TLinhasAtuais& atuais;
  int decimais = -1;  // real fields with this many decimals; -1: the general format
  std::optional<std::string_view> textoZero = std::nullopt;  // shown for a numeric field of value 0
};

std::string ExpandeTexto(std::string_view modelo, const TContextoExpressao& contexto);

// The page markers ExpandeTexto leaves, replaced once the pages are known.
std::string PreenchePaginas(std::string_view texto, int pagina, int totalPaginas);

}  // namespace fumetra::services::relatorio

#pragma once
// The incremental search's filter. The search text t (blanks trimmed) selects the records with a
// code above 0 whose fields contain it, without regard to case:
//   - t empty: every record;
//   - t of digits only: the plate or the date;
//   - otherwise: the plate, the owner, the result, the date or the test. For the owner, each of
//     the lower-case accented letters "çáéíóúãõñüàèìòù" in t stands for any run of characters, so
//     "joão" finds "JOÃO" and "JOAO"; the other fields match t as typed.
// A '%' typed by the operator is a wildcard too; every other character stands for itself.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "busca/registro_indice.h"

namespace fumetra::services::busca {

// A record's fields folded to lower case once, so a filter pass folds nothing.
using TCamposDobrados = std::array<std::string, kQtdCampos>;
TCamposDobrados DobraCampos(const TRegistroIndice& registro);

struct TFiltroBusca {
  enum class TTipo : uint8_t { Todos, Digitos, Geral };
  TTipo tipo = TTipo::Todos;
  std::string texto;         // t, folded
  std::string proprietario;  // t with the accented letters as wildcards, folded
};

TFiltroBusca MontaFiltro(std::string_view textoPesquisa);

bool Aceita(const TFiltroBusca& filtro, int64_t cod, const TCamposDobrados& campos);

// LIKE '%' + padrao + '%' on texts already folded: '%' in the pattern matches any run.
bool ContemPadrao(std::string_view texto, std::string_view padrao);

}  // namespace fumetra::services::busca

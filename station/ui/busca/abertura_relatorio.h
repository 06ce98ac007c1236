#pragma once
// What the result search asks of the report: the details of a stored test (read with the check of
// its information record), the report window showing a test, and the details window. The search
// reaches them only through these functions, so tests install their own.
#include <QRect>
#include <cstdint>
#include <functional>
#include <string>

#include "domain/records.h"

class QWidget;

namespace fumetra::ui::busca {

struct TAberturaRelatorio {
  // The details of the test in the folder; CRCValido false when its record fails its check.
  std::function<domain::TDetalhesTeste(const std::string& pastaTeste, int64_t cod)> carregaDetalhes;
  // Shows the report of the test modally over the given bounds.
  std::function<void(const std::string& pastaTeste, int64_t cod, const QRect& limites, QWidget* dono)> mostraRelatorio;
  // Shows the details window modally.
  std::function<void(const domain::TDetalhesTeste& detalhes, QWidget* dono)> mostraDetalhes;
};

// The process-wide functions, the station's report windows unless replaced; an unset one makes
// the search show a warning instead.
TAberturaRelatorio& AberturaRelatorio();

}  // namespace fumetra::ui::busca

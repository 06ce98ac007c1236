#include "busca/abertura_relatorio.h"

namespace fumetra::ui::busca {

TAberturaRelatorio& AberturaRelatorio() {
  static TAberturaRelatorio abertura;
  return abertura;
}

}  // namespace fumetra::ui::busca

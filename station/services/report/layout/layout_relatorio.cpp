/*
 * Finds a layout object by name, depth first: a band's own objects, then its child bands, and only
 * then the next band in the list.
 */
#include "report/layout/layout_relatorio.h"

namespace fumetra::services::relatorio {
namespace {

// The pointer leads into the layout's own vectors, so it holds only until they are changed.
TObjeto* BuscaObjeto(std::vector<TBanda>& bandas, const std::string& nome) {
  for (TBanda& banda : bandas) {
    for (TObjeto& objeto : banda.objetos) {
      if (objeto.nome == nome) return &objeto;
    }
    if (TObjeto* achado = BuscaObjeto(banda.filhas, nome)) return achado;
  }
  return nullptr;
}

}  // namespace

TObjeto* TLayoutRelatorio::Objeto(const std::string& nome) { return BuscaObjeto(bandas, nome); }

}  // namespace fumetra::services::relatorio

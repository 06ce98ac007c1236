#pragma once
// Preparing a report: the layout's bands bound to the data and the variables, laid out on pages.
// The result is a list of pages of placed items in millimetres from the page's top-left corner,
// which the station paints the same way on the screen, on a printer and into a PDF.
//
// Page header bands open every page and the page footer closes it; the title band follows the
// first page's header; data bands repeat per row (their child bands after each row); the summary
// ends the report. A band that does not fit below the last one starts a new page; a band taller
// than a whole page is placed on a page of its own and cut there.
#include <string>
#include <vector>

#include "report/layout/dados_relatorio.h"
#include "report/layout/layout_relatorio.h"
#include "report/layout/variaveis_relatorio.h"

namespace fumetra::services::relatorio {

struct TItemPagina {
  TTipoObjeto tipo = TTipoObjeto::Texto;
  double x = 0, y = 0, largura = 0, altura = 0;  // mm on the page
  std::string texto;                             // texts: the final text
  TFonte fonte;
  TAlinhamento alinhamento = TAlinhamento::Esquerda;
  bool borda = false;
  uint32_t cor = 0;
  std::optional<uint32_t> fundo;
  double espessura = 0.2;
  std::string arquivo;  // pictures
};

struct TPaginaRelatorio {
  std::vector<TItemPagina> itens;
};

struct TRelatorioPreparado {
  double largura = 210, altura = 297;
  std::vector<TPaginaRelatorio> paginas;
};

// The height in millimetres that a text needs in a box of the given width (the painter's own font
// metrics, so that what grows on the page is what is painted).
class TMedidorTexto {
 public:
  virtual ~TMedidorTexto() = default;
  virtual double AlturaTexto(const std::string& texto, const TFonte& fonte, double larguraMm) const = 0;
};

TRelatorioPreparado PreparaRelatorio(const TLayoutRelatorio& layout, const TDadosRelatorio& dados,
                                     const TVariaveisRelatorio& variaveis, const TMedidorTexto& medidor);

}  // namespace fumetra::services::relatorio

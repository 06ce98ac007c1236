#pragma once
// A prepared report: pages of placed items in millimetres from the page's top-left corner, which
// the station paints the same way on the screen, on a printer and into a PDF.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/layout/layout_relatorio.h"

namespace fumetra::services::relatorio {

struct TItemPagina {
  TTipoObjeto tipo = TTipoObjeto::Texto;
  double x = 0, y = 0, largura = 0, altura = 0;  // mm on the page
  std::string texto;                             // texts: the final text
  std::vector<std::string> linhas;               // texts: the text broken to the box's width
  double alturaLinha = 0;                        // texts: mm from one line to the next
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

}  // namespace fumetra::services::relatorio

#pragma once
// How a report's texts are broken into lines: the painter's own font metrics in the station, a
// fixed measure in tests. Pagination breaks every text once, and the painter draws exactly those
// lines, so what grows on the page is what is painted.
#include <string>
#include <vector>

#include "report/layout/layout_relatorio.h"

namespace fumetra::services::relatorio {

// The inner margins of a text's box, in millimetres: left and right, and above the first line.
inline constexpr double kMargemTextoHorizontal = 0.5;
inline constexpr double kMargemTextoSuperior = 0.2;

struct TTextoQuebrado {
  std::vector<std::string> linhas;
  double alturaLinha = 0;  // mm from one line to the next
};

class TMedidorTexto {
 public:
  virtual ~TMedidorTexto() = default;
  // The text's lines in a width (mm): its own line breaks (CR LF, LF or CR) kept, each paragraph
  // wrapped at word boundaries and a word wider than the width broken anywhere. An empty text is
  // one empty line.
  virtual TTextoQuebrado QuebraLinhas(const std::string& texto, const TFonte& fonte, double larguraMm) const = 0;
};

// The height (mm) a text's box needs to show all of its lines.
inline double AlturaNecessaria(const TTextoQuebrado& texto) {
  return kMargemTextoSuperior + static_cast<double>(texto.linhas.size()) * texto.alturaLinha;
}

}  // namespace fumetra::services::relatorio

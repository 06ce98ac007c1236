#pragma once
// One band bound to the data: its items placed relative to the band's top-left corner, every text
// broken into the lines its box shows, each growing text as tall as its lines, and everything that
// lies wholly below an item moved down by as much as that item moved and grew, so a long comment
// or name pushes what follows instead of being printed over it.
//
// A band that does not fit on a page is divided: between two lines of a growing text or above an
// item, never through one.
#include <utility>
#include <vector>

#include "report/layout/dados_relatorio.h"
#include "report/layout/layout_relatorio.h"
#include "report/layout/medidor_texto.h"
#include "report/layout/relatorio_preparado.h"
#include "report/layout/variaveis_relatorio.h"

namespace fumetra::services::relatorio {

// Positions and heights (mm) closer than this are the same.
inline constexpr double kTolerancia = 1e-6;

struct TBandaPronta {
  std::vector<TItemPagina> itens;
  std::vector<bool> divisiveis;  // per item: a growing text, which may be divided between lines
  double altura = 0;             // mm
};

struct TFonteDados {
  const TVariaveisRelatorio& variaveis;
  const TDadosRelatorio& dados;
  const TLinhasAtuais& atuais;
};

TBandaPronta PreparaBanda(const TBanda& banda, const TFonteDados& fonte, const TMedidorTexto& medidor);

// The lowest point, at most `disponivel` mm below the band's top, at which the band can be
// divided without cutting through an item; 0 when there is none.
double PontoDeDivisao(const TBandaPronta& banda, double disponivel);

// The part above the cut and the part below it (its items moved up by the cut). A growing text
// across the cut keeps its first lines above and continues below; any other item across the cut
// (only when the band offered no better point) is cut short there.
std::pair<TBandaPronta, TBandaPronta> DivideBanda(const TBandaPronta& banda, double corte);

}  // namespace fumetra::services::relatorio

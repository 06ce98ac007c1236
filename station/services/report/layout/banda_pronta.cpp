/*
 * Turns a layout band into placed items and splits it when the page is too short. PreparaBanda
 * copies each object to an item, expands and wraps its text, then has Empurra shift the items by
 * the growth measured. PontoDeDivisao proposes a cut in that result and DivideBanda applies it.
 * Both halves have the same form as the whole, so the lower one can be divided again. Coordinates
 * stay relative to the band's top throughout.
 */
#include "report/layout/banda_pronta.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "report/layout/expressoes.h"

namespace fumetra::services::relatorio {
namespace {

// A line may have a negative altura: y 10 and altura -4 give a top of 6 and a bottom of 10. For
// other items y is the top.
double Topo(const TItemPagina& item) {
  return item.tipo == TTipoObjeto::Linha ? std::min(item.y, item.y + item.altura) : item.y;
}

double Fundo(const TItemPagina& item) {
  return item.tipo == TTipoObjeto::Linha ? std::max(item.y, item.y + item.altura) : item.y + item.altura;
}

TItemPagina Item(const TObjeto& objeto) {
  TItemPagina item;
  item.tipo = objeto.tipo;
  item.x = objeto.x;
  item.y = objeto.y;
  item.largura = objeto.largura;
  item.altura = objeto.altura;
  item.fonte = objeto.fonte;
  item.alinhamento = objeto.alinhamento;
  item.borda = objeto.borda;
  item.cor = objeto.cor;
  item.fundo = objeto.fundo;
  item.espessura = objeto.espessura;
  item.arquivo = objeto.arquivo;
  return item;
}

// The text bound and broken into its box's lines; returns how much a growing text grew.
double PreparaTexto(const TObjeto& objeto, const TFonteDados& fonte, const TMedidorTexto& medidor,
                    TItemPagina& item) {
  const TContextoExpressao contexto{fonte.variaveis, fonte.dados, fonte.atuais, objeto.decimais, objeto.textoZero};
  item.texto = ExpandeTexto(objeto.texto, contexto);
  // The wrap width leaves out both side margins and stops at zero for a box narrower than they
  // are.
  TTextoQuebrado quebrado =
      medidor.QuebraLinhas(item.texto, objeto.fonte, std::max(0.0, objeto.largura - 2 * kMargemTextoHorizontal));
  const double necessaria = AlturaNecessaria(quebrado);
  item.linhas = std::move(quebrado.linhas);
  item.alturaLinha = quebrado.alturaLinha;
  // A text that does not grow keeps all its lines and its designed height, even when the lines
  // need more room.
  if (!objeto.cresce || necessaria <= item.altura) return 0;
  const double cresceu = necessaria - item.altura;
  item.altura = necessaria;
  return cresceu;
}

// Moves every item down by the most that any item wholly above it moved and grew (items before
// it in top order), and gives the band its final height.
void Empurra(TBandaPronta& pronta, const std::vector<double>& crescimento, double alturaBanda) {
  const size_t n = pronta.itens.size();
  std::vector<double> topo(n), fundo(n), deslocamento(n, 0);
  for (size_t i = 0; i < n; ++i) {
    topo[i] = Topo(pronta.itens[i]);
    fundo[i] = Fundo(pronta.itens[i]) - crescimento[i];  // where the layout put its bottom
  }
  std::vector<size_t> ordem(n);
  std::iota(ordem.begin(), ordem.end(), size_t{0});
  std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return topo[a] < topo[b]; });
  // The push on position y from the first `ate` items of `ordem`. It takes the largest and not the
  // sum, since an item's displacement already includes what reached it from above.
  const auto empurrao = [&](double y, size_t ate) {
    double maior = 0;
    for (size_t k = 0; k < ate; ++k) {
      const size_t j = ordem[k];
      if (fundo[j] <= y + kTolerancia) maior = std::max(maior, deslocamento[j] + crescimento[j]);
    }
    return maior;
  };
  // Going in top order makes every displacement read here final. If A at 0 to 5 grows by 4, B
  // designed at 6 to 11 moves by 4; C at 12 sees 4 from A and 4 from B, and moves by 4.
  for (size_t k = 0; k < n; ++k) deslocamento[ordem[k]] = empurrao(topo[ordem[k]], k);

  // The band's bottom is pushed like an item, which keeps the designed space below the last one.
  // The loop then extends it for boxes that reach lower, but not for lines.
  pronta.altura = alturaBanda + empurrao(alturaBanda, n);
  for (size_t i = 0; i < n; ++i) {
    TItemPagina& item = pronta.itens[i];
    item.y += deslocamento[i];
    if (item.tipo != TTipoObjeto::Linha) pronta.altura = std::max(pronta.altura, Fundo(item));
  }
}

// How many of a text's lines end at or above the cut (a band-relative position).
size_t LinhasAcima(const TItemPagina& item, double corte) {
  if (item.alturaLinha <= 0) return 0;
  // With 13 mm from the first line's top to the cut and lines of 5 mm, 2.6 rounds down to 2. The
  // tolerance keeps a line ending exactly at the cut from being lost to rounding.
  const double cabem = std::floor((corte - item.y - kMargemTextoSuperior + kTolerancia) / item.alturaLinha);
  return cabem <= 0 ? 0 : std::min(item.linhas.size(), static_cast<size_t>(cabem));
}

std::string Junta(const std::vector<std::string>& linhas) {
  std::string texto;
  for (size_t i = 0; i < linhas.size(); ++i) texto += (i == 0 ? "" : "\n") + linhas[i];
  return texto;
}

// Items are added through here alone, which keeps `itens` and `divisiveis` the same length and in
// step.
void Acrescenta(TBandaPronta& banda, TItemPagina item, bool divisivel) {
  banda.itens.push_back(std::move(item));
  banda.divisiveis.push_back(divisivel);
}

}  // namespace

TBandaPronta PreparaBanda(const TBanda& banda, const TFonteDados& fonte, const TMedidorTexto& medidor) {
  TBandaPronta pronta;
  std::vector<double> crescimento;
  for (const TObjeto& objeto : banda.objetos) {
    TItemPagina item = Item(objeto);
    const bool texto = objeto.tipo == TTipoObjeto::Texto;
    crescimento.push_back(texto ? PreparaTexto(objeto, fonte, medidor, item) : 0);
    Acrescenta(pronta, std::move(item), texto && objeto.cresce);
  }
  Empurra(pronta, crescimento, banda.altura);
  return pronta;
}

double PontoDeDivisao(const TBandaPronta& banda, double disponivel) {
  double corte = disponivel;
  // Moving the cut up may make it cross an item it had cleared, so passes repeat until none moves
  // it. From 50, an indivisible item at 45 to 60 moves it to 45, and then one at 40 to 47 moves it
  // to 40.
  for (bool mudou = true; mudou;) {
    mudou = false;
    for (size_t i = 0; i < banda.itens.size(); ++i) {
      const TItemPagina& item = banda.itens[i];
      if (Topo(item) >= corte - kTolerancia || Fundo(item) <= corte + kTolerancia) continue;
      double ponto = Topo(item);
      if (banda.divisiveis[i]) {
        const size_t acima = LinhasAcima(item, corte);
        if (acima == item.linhas.size()) continue;  // only the box's empty tail crosses the cut
        // When not even one line fits, `ponto` stays at the item's top and the whole text goes
        // below.
        if (acima > 0) ponto = item.y + kMargemTextoSuperior + static_cast<double>(acima) * item.alturaLinha;
      }
      // The cut moves only upward, and by more than the tolerance, so the passes come to an end.
      if (ponto < corte - kTolerancia) {
        corte = ponto;
        mudou = true;
      }
    }
  }
  return std::max(corte, 0.0);
}

std::pair<TBandaPronta, TBandaPronta> DivideBanda(const TBandaPronta& banda, double corte) {
  TBandaPronta acima, abaixo;
  acima.altura = corte;
  abaixo.altura = std::max(0.0, banda.altura - corte);
  for (size_t i = 0; i < banda.itens.size(); ++i) {
    TItemPagina item = banda.itens[i];
    const bool divisivel = banda.divisiveis[i];
    if (Fundo(item) <= corte + kTolerancia) {
      Acrescenta(acima, std::move(item), divisivel);
    } else if (Topo(item) >= corte - kTolerancia) {
      item.y -= corte;
      Acrescenta(abaixo, std::move(item), divisivel);
    } else if (const size_t n = divisivel ? LinhasAcima(item, corte) : 0; n > 0) {
      // Copied before `item` is shortened, because the remainder needs the lines and the bottom of
      // the undivided text.
      TItemPagina resto = item;
      resto.linhas.erase(resto.linhas.begin(), resto.linhas.begin() + static_cast<std::ptrdiff_t>(n));
      resto.texto = Junta(resto.linhas);
      resto.y = 0;
      // The remaining lines may need more than what was left of the original box, so the larger
      // height is taken.
      resto.altura = std::max(Fundo(item) - corte, AlturaNecessaria({resto.linhas, resto.alturaLinha}));
      abaixo.altura = std::max(abaixo.altura, resto.altura);
      item.linhas.resize(n);
      item.texto = Junta(item.linhas);
      item.altura = corte - item.y;
      Acrescenta(acima, std::move(item), true);
      Acrescenta(abaixo, std::move(resto), true);
    } else {
      // Nothing of this item goes to the lower part. A box ends at the cut, while a line keeps its
      // altura, whose sign gives its direction.
      if (item.tipo != TTipoObjeto::Linha) item.altura = corte - item.y;
      Acrescenta(acima, std::move(item), false);
    }
  }
  return {std::move(acima), std::move(abaixo)};
}

}  // namespace fumetra::services::relatorio

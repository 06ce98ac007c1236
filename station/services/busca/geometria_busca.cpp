/*
 * Works out the search grid's column widths and the bar's button rectangles from plain numbers.
 * Records go through TMedidaColunas::Adiciona first, and the widths gathered there are then handed
 * to AjustaColunas together with the current ones. The bar and the font size depend only on the
 * window's size.
 */
#include "busca/geometria_busca.h"

#include <algorithm>

#include "text/encoding.h"

namespace fumetra::services::busca {
namespace {

constexpr int kMargemMedida = 20;
constexpr int kMargemBotao = 10;

// Lengths compare in the UTF-16 code units the stored texts were counted in.
size_t Caracteres(std::string_view utf8) { return text::Utf16Length(utf8); }

}  // namespace

TMedidaColunas::TMedidaColunas(const std::array<std::string, kQtdCampos>& titulos, TMedidorLargura medidor)
    : titulos_(titulos), medidor_(std::move(medidor)) {
  for (size_t i = 0; i < kQtdCampos; ++i) caracteresTitulo_[i] = Caracteres(titulos_[i]);
}

void TMedidaColunas::Adiciona(const TRegistroIndice& registro) {
  for (size_t i = 0; i < kQtdCampos; ++i) {
    const std::string texto = TextoCampo(registro, static_cast<TCampoBusca>(i));
    // On equal length the title is measured. The medidor is called once per field, for the text
    // with more characters, even if the other would be wider in pixels.
    const bool titulo = Caracteres(texto) <= caracteresTitulo_[i];
    larguras_[i] = std::max(larguras_[i], medidor_(titulo ? std::string_view(titulos_[i]) : std::string_view(texto)));
  }
}

TLargurasColunas AjustaColunas(TLargurasColunas atuais, const TLargurasColunas& medidas, int larguraGrade,
                               int larguraRolagem) {
  // A measure of 140 widens a column of 120 to 160, while one of 90 leaves it at 120. With no
  // records measured the widths are 0 and nothing grows.
  for (size_t i = 0; i < kQtdCampos; ++i) atuais[i] = std::max(atuais[i], medidas[i] + kMargemMedida);
  int outras = 0;
  for (size_t i = 0; i < kQtdCampos; ++i) {
    // The owner column is left out because its width is set from this sum.
    if (i != kColunaProprietario) outras += atuais[i];
  }
  if (larguraGrade - kLarguraMinimaProprietario < outras) {
    atuais[kColunaProprietario] = kLarguraMinimaProprietario;
  } else {
    atuais[kColunaProprietario] = larguraGrade - std::max(larguraRolagem, 42) - outras;
  }
  return atuais;
}

// Places the buttons from the right edge inwards. In landscape at width 1000, "fechar" starts at
// 840, "visualizar" at 680 and "excluir" at 614. In portrait the second row starts at 66, 5 below
// the first, which ends at 61.
TGeometriaBarra GeometriaBarra(int larguraJanela, int alturaJanela) {
  TGeometriaBarra g;
  const int esquerdaFechar = larguraJanela - kMargemBotao - kLarguraBotao;
  if (VerificaRetrato(larguraJanela, alturaJanela)) {
    g.alturaBarra = 128;
    g.fechar = {esquerdaFechar, 66, kLarguraBotao, kAlturaBotao};
    g.visualizar = {esquerdaFechar, 5, kLarguraBotao, kAlturaBotao};
    g.excluir = {esquerdaFechar - kMargemBotao - kLarguraExcluir, 66, kLarguraExcluir, kAlturaBotao};
  } else {
    g.alturaBarra = 66;
    g.fechar = {esquerdaFechar, 5, kLarguraBotao, kAlturaBotao};
    g.visualizar = {esquerdaFechar - kMargemBotao - kLarguraBotao, 5, kLarguraBotao, kAlturaBotao};
    g.excluir = {g.visualizar.left - kMargemBotao - kLarguraExcluir, 5, kLarguraExcluir, kAlturaBotao};
  }
  return g;
}

int TamanhoFonteGrade(int larguraJanela, int alturaJanela) {
  // At least the station's text size in both orientations: the rows are touched.
  constexpr int kMinimo = 12;
  // The longer side is divided, so 1920 gives 16, and anything under 1560 gives the minimum.
  if (VerificaRetrato(larguraJanela, alturaJanela)) return std::max(alturaJanela / 120, kMinimo);
  return std::max(larguraJanela / 120, kMinimo);
}

}  // namespace fumetra::services::busca

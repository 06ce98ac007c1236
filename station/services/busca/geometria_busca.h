#pragma once
// The result search's geometry without widgets: the grid's column widths and the bar's buttons
// in portrait and landscape.
#include <array>
#include <functional>
#include <string_view>

#include "busca/registro_indice.h"
#include "layout/geometria_janelas.h"

namespace fumetra::services::busca {

using TLargurasColunas = std::array<int, kQtdCampos>;

inline constexpr TLargurasColunas kLargurasIniciais = {50, 120, 540, 90, 120, 130};
inline constexpr size_t kColunaProprietario = static_cast<size_t>(TCampoBusca::proprietario);
inline constexpr int kLarguraMinimaProprietario = 120;

// The pixel width of a text in the grid's font.
using TMedidorLargura = std::function<int(std::string_view)>;

// The widest measure per column over the records: of each field's text and its column title, the
// longer in characters is measured.
class TMedidaColunas {
 public:
  TMedidaColunas(const std::array<std::string, kQtdCampos>& titulos, TMedidorLargura medidor);
  void Adiciona(const TRegistroIndice& registro);
  const TLargurasColunas& Larguras() const { return larguras_; }

 private:
  std::array<std::string, kQtdCampos> titulos_;
  std::array<size_t, kQtdCampos> caracteresTitulo_{};
  TMedidorLargura medidor_;
  TLargurasColunas larguras_{};
};

// Columns grow (never shrink) to their measure + 20. The owner column then takes what the grid
// leaves after the others and the vertical scroll bar (at least 42); when the others leave it less
// than 120 it keeps 120, so it never vanishes.
TLargurasColunas AjustaColunas(TLargurasColunas atuais, const TLargurasColunas& medidas, int larguraGrade,
                               int larguraRolagem);

struct TGeometriaBarra {
  int alturaBarra = 66;
  TRetangulo visualizar, fechar, excluir;
};

inline constexpr int kLarguraExcluir = 56;
inline constexpr int kAlturaBotao = 56;
inline constexpr int kLarguraBotao = 150;

// Portrait (width < height): bar 128 high, "Visualizar" above "Fechar" (same left, top 5) and the
// delete button left of "Fechar" at top 66. Landscape: bar 66 high, "Fechar" at the right,
// "Visualizar" 10 to its left and the delete button 10 left of that, all at top 5.
TGeometriaBarra GeometriaBarra(int larguraJanela, int alturaJanela);

// The grid's font size: width div 120 in landscape, height div 120 in portrait, at least 12 (the
// station's text size) in both.
int TamanhoFonteGrade(int larguraJanela, int alturaJanela);

}  // namespace fumetra::services::busca

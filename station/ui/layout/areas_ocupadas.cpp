/*
 * Walks the widget tree of a shown window and collects screen rectangles. For each widget below
 * the window, Visita chooses between row texts, a document's head, a caption strip and the whole
 * widget, then decides whether to go on into its children; EhControle and EhComposto supply the
 * general classification. AreasVisiveis runs this walk per window and drops the areas that a
 * higher window covers.
 */
#include "layout/areas_ocupadas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>

#include "widgets/smooth_panel.h"

namespace fumetra::ui {
namespace {

// The strip at the top of a captioned panel or group box that holds its caption.
constexpr int kAlturaLegendaDosPaineis = 28;
// The share of a long document's view, from its top, that holds its head.
constexpr int kCabecalhoPorCento = 45;
// Room kept after a list row's text.
constexpr int kFolgaTexto = 8;

QRect NaTela(const QWidget& w, const QRect& local) { return QRect(w.mapToGlobal(local.topLeft()), local.size()); }

// The rows of a list that show, each as far as its text reaches.
void LinhasDaLista(const QAbstractItemView& lista, std::vector<QRect>& areas) {
  const QAbstractItemModel* modelo = lista.model();
  const QWidget& vista = *lista.viewport();
  if (modelo) {
    // Only rows directly under the root index are walked, so the expanded child rows of a tree add
    // nothing.
    for (int linha = 0; linha < modelo->rowCount(lista.rootIndex()); ++linha) {
      for (int coluna = 0; coluna < modelo->columnCount(lista.rootIndex()); ++coluna) {
        const QModelIndex indice = modelo->index(linha, coluna, lista.rootIndex());
        // visualRect is in viewport coordinates; a cell scrolled out of view leaves an empty
        // intersection and is skipped.
        const QRect celula = lista.visualRect(indice).intersected(vista.rect());
        if (celula.isEmpty()) continue;
        // A text 100 wide in a cell of 300 counts as 108; in a cell of 60 it is cut to 60.
        const int texto = lista.fontMetrics().horizontalAdvance(indice.data().toString()) + kFolgaTexto;
        areas.push_back(NaTela(vista, QRect(celula.topLeft(), QSize(std::min(texto, celula.width()), celula.height()))));
      }
    }
  }
  for (const QScrollBar* barra : lista.findChildren<QScrollBar*>()) {
    if (barra->isVisible()) areas.push_back(NaTela(*barra, barra->rect()));
  }
}

// The starting window adds no area of its own. Lists and scroll areas are tested first because
// EhComposto also matches them as scroll areas, and the general branch would count their whole
// rectangle.
void Visita(const QWidget& w, bool raiz, std::vector<QRect>& areas) {
  if (!raiz) {
    if (const auto* lista = qobject_cast<const QAbstractItemView*>(&w)) {
      LinhasDaLista(*lista, areas);
      return;
    }
    if (const auto* documento = qobject_cast<const QScrollArea*>(&w)) {
      const QRect r = documento->rect();
      // Multiplying before dividing keeps the integer result exact enough: a view 600 high gives
      // 270.
      areas.push_back(NaTela(*documento, QRect(r.topLeft(), QSize(r.width(), r.height() * kCabecalhoPorCento / 100))));
      return;
    }
    const auto* painel = qobject_cast<const TSmoothPanel*>(&w);
    const auto* grupo = qobject_cast<const QGroupBox*>(&w);
    if ((painel && !painel->Caption().isEmpty()) || (grupo && !grupo->title().isEmpty())) {
      // Just the strip is occupied, at most the widget's own height. The space below it is judged
      // through the children.
      areas.push_back(NaTela(w, QRect(0, 0, w.width(), std::min(kAlturaLegendaDosPaineis, w.height()))));
    } else if (EhControle(w)) {
      const auto* rotulo = qobject_cast<const QLabel*>(&w);
      // A label that shows a picture has an empty text and is left out.
      if (!rotulo || !rotulo->text().isEmpty()) areas.push_back(NaTela(w, w.rect()));
    }
    if (EhComposto(w)) return;
  }
  for (const QObject* o : w.children()) {
    const auto* filho = qobject_cast<const QWidget*>(o);
    // A dialog owned by this window is also among its children, but it is a window of its own and
    // is not part of this one's areas.
    if (filho && !filho->isWindow() && filho->isVisible()) Visita(*filho, false, areas);
  }
}

}  // namespace

bool EhComposto(const QWidget& w) {
  return qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
         qobject_cast<const QTabBar*>(&w) || qobject_cast<const QAbstractScrollArea*>(&w) ||
         qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractButton*>(&w) ||
         qobject_cast<const QAbstractSlider*>(&w);
}

bool EhControle(const QWidget& w) {
  if (const auto* painel = qobject_cast<const TSmoothPanel*>(&w)) return !painel->Caption().isEmpty();
  if (const auto* grupo = qobject_cast<const QGroupBox*>(&w)) return !grupo->title().isEmpty();
  return EhComposto(w) || qobject_cast<const QLabel*>(&w) || w.inherits("QLCDNumber") || w.inherits("QProgressBar");
}

std::vector<QRect> AreasOcupadas(const QWidget& janela) {
  std::vector<QRect> areas;
  if (janela.isVisible()) Visita(janela, true, areas);
  return areas;
}

// Null and hidden windows are skipped. The entries must be top-level windows, because
// frameGeometry is in screen coordinates only for those.
std::vector<QRect> AreasVisiveis(const std::vector<const QWidget*>& janelas) {
  std::vector<QRect> areas;
  for (size_t i = 0; i < janelas.size(); ++i) {
    if (!janelas[i] || !janelas[i]->isVisible()) continue;
    for (const QRect& area : AreasOcupadas(*janelas[i])) {
      // One window has to contain the area whole: two windows covering half of it each leave it
      // counted. For the last window the range is empty, so all its areas stay.
      const bool escondida = std::any_of(janelas.begin() + static_cast<std::ptrdiff_t>(i) + 1, janelas.end(),
                                         [&](const QWidget* acima) {
                                           return acima && acima->isVisible() && acima->frameGeometry().contains(area);
                                         });
      if (!escondida) areas.push_back(area);
    }
  }
  return areas;
}

}  // namespace fumetra::ui

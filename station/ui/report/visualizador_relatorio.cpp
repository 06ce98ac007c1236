/*
 * Stacks a prepared report's pages in a scroll area and paints them through the shared painter.
 * Ajusta asks the inner sheet widget for its size, and that call also stores the page width and
 * height which painting later uses, so it must run whenever the report or the view changes. The
 * report is borrowed by pointer and has to outlive its display.
 */
#include "report/visualizador_relatorio.h"

#include <QPaintEvent>
#include <QScrollBar>

namespace fumetra::ui::relatorio {
namespace {

constexpr int kEspaco = 10;  // pixels around and between pages

}  // namespace

class TVisualizadorRelatorio::TFolhas : public QWidget {
 public:
  explicit TFolhas(TVisualizadorRelatorio& dono) : dono_(dono) { setObjectName(QStringLiteral("pnlFolhas")); }

  // Page height in pixels for the width that fits the view.
  QSize Tamanho(int larguraVisivel) {
    const TRelatorioPreparado* relatorio = dono_.relatorio_;
    if (relatorio == nullptr || relatorio->paginas.empty()) return QSize(larguraVisivel, 0);
    larguraPagina_ = std::max(50, larguraVisivel - 2 * kEspaco);
    alturaPagina_ = static_cast<int>(larguraPagina_ * relatorio->altura / relatorio->largura);
    const int n = static_cast<int>(relatorio->paginas.size());
    // A 820 pixel view gives pages of 800; for a 210 x 297 report they are 1131 high, and three
    // pages need 10 + 3 * 1141 = 3433.
    return QSize(larguraVisivel, kEspaco + n * (alturaPagina_ + kEspaco));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    const TRelatorioPreparado* relatorio = dono_.relatorio_;
    if (relatorio == nullptr) return;
    for (size_t i = 0; i < relatorio->paginas.size(); ++i) {
      const QRectF alvo(kEspaco, kEspaco + static_cast<double>(i) * (alturaPagina_ + kEspaco), larguraPagina_,
                        alturaPagina_);
      if (!alvo.intersects(event->rect())) continue;  // only the pages in sight
      dono_.pintor_.PintaPagina(painter, relatorio->paginas[i], relatorio->largura, relatorio->altura, alvo);
    }
  }

 private:
  TVisualizadorRelatorio& dono_;
  int larguraPagina_ = 0;
  int alturaPagina_ = 0;
};

TVisualizadorRelatorio::TVisualizadorRelatorio(TPintorRelatorio& pintor, QWidget* parent)
    : QScrollArea(parent), pintor_(pintor), folhas_(new TFolhas(*this)) {
  setObjectName(QStringLiteral("frxPreview1"));
  setWidget(folhas_);
  setWidgetResizable(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A permanent bar keeps the viewport width independent of the report's length, so the zoom does
  // not shift.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TVisualizadorRelatorio::Mostra(const TRelatorioPreparado* relatorio) {
  relatorio_ = relatorio;
  Ajusta();
  // A report with the same size and page count leaves the widget's size unchanged, and resize
  // alone would then not repaint it.
  folhas_->update();
}

void TVisualizadorRelatorio::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  Ajusta();
}

void TVisualizadorRelatorio::Ajusta() { folhas_->resize(folhas_->Tamanho(viewport()->width())); }

}  // namespace fumetra::ui::relatorio

#pragma once
// The station's look for everything that is not drawn by its own smooth widgets: one text size for
// the whole program (the option screens' button text) and touch sizes for the standard controls
// (fields, lists, drop-down lists, menus, tabs, check boxes, scroll bars), so that no desktop-sized
// control appears in the middle of a test. The program applies it once, before its first window.
#include <QProxyStyle>

class QApplication;

namespace fumetra::ui {

// Controls an operator touches are at least this high.
inline constexpr int kAlturaToque = 44;
// The program's text size in points (the option screens' buttons: Arial 12).
inline constexpr int kPontosTexto = 12;

class TEstiloEstacao : public QProxyStyle {
  Q_OBJECT
 public:
  TEstiloEstacao();

  int pixelMetric(PixelMetric metrica, const QStyleOption* opcao = nullptr, const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcao, const QSize& tamanho,
                         const QWidget* widget) const override;
};

// The station's font and style for the whole application.
void AplicaEstiloEstacao(QApplication& aplicacao);

}  // namespace fumetra::ui

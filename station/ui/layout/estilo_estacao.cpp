/*
 * Wraps the Fusion style and enlarges what a finger has to hit. pixelMetric replaces fixed
 * measures such as marks and scroll bars, while sizeFromContents raises the height of listed
 * controls after Fusion has sized them. Whatever is not listed keeps Fusion's answer.
 */
#include "layout/estilo_estacao.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace fumetra::ui {

namespace {

constexpr int kIndicador = 28;       // check box and radio button marks
constexpr int kBarraRolagem = kAlturaToque;  // scroll bars a finger can drag

}  // namespace

// QProxyStyle takes ownership of the Fusion style passed to it.
TEstiloEstacao::TEstiloEstacao() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int TEstiloEstacao::pixelMetric(PixelMetric metrica, const QStyleOption* opcao, const QWidget* widget) const {
  switch (metrica) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return kIndicador;
    case PM_ScrollBarExtent:
    case PM_SliderThickness:
      return kBarraRolagem;
    // The handle of a long list shrinks no further than 88, twice the bar's thickness of 44.
    case PM_ScrollBarSliderMin:
      return 2 * kBarraRolagem;
    case PM_HeaderDefaultSectionSizeVertical:
      return kAlturaToque;
    case PM_TabBarTabHSpace:
      return 2 * QProxyStyle::pixelMetric(metrica, opcao, widget);
    default:
      return QProxyStyle::pixelMetric(metrica, opcao, widget);
  }
}

QSize TEstiloEstacao::sizeFromContents(ContentsType tipo, const QStyleOption* opcao, const QSize& tamanho,
                                       const QWidget* widget) const {
  QSize s = QProxyStyle::sizeFromContents(tipo, opcao, tamanho, widget);
  // Separators are menu items too and would otherwise grow to touch height. The cast gives null
  // for an option of another type.
  if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcao);
      tipo == CT_MenuItem && item && item->menuItemType == QStyleOptionMenuItem::Separator) {
    return s;
  }
  switch (tipo) {
    case CT_PushButton:
    case CT_ToolButton:
    case CT_CheckBox:
    case CT_RadioButton:
    case CT_ComboBox:
    case CT_LineEdit:
    case CT_SpinBox:
    case CT_TabBarTab:
    case CT_ItemViewItem:
    case CT_MenuItem:  // also the items of a combo box's drop-down list
      // This is a minimum: 30 becomes 44, 60 stays 60, and the width is untouched.
      s.setHeight(std::max(s.height(), kAlturaToque));
      break;
    default:
      break;
  }
  return s;
}

void AplicaEstiloEstacao(QApplication& aplicacao) {
  // The application takes ownership of the style.
  aplicacao.setStyle(new TEstiloEstacao);
  aplicacao.setFont(QFont(QStringLiteral("Arial"), kPontosTexto));
}

}  // namespace fumetra::ui

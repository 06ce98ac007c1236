/*
 * Turns a number into the text and digit places of a seven-segment display. The unrounded value is
 * kept apart from its text, so a change of decimals can format it anew.
 */
#include "panels/display_digital.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

#include "numbers/number_format.h"
#include "panels/regras_painel.h"
#include "layout/aplica_cores.h"

namespace fumetra::ui {
namespace {

constexpr int kDigitosMinimos = 4;
constexpr int kDigitosMaximos = 99;  // the most a QLCDNumber takes
constexpr int kCasasMaximas = 15;

}  // namespace

TDisplayDigital::TDisplayDigital(QWidget* parent) : QLCDNumber(parent) {
  setObjectName(QStringLiteral("ssaDigital"));
  setSegmentStyle(QLCDNumber::Flat);
  setFrameShape(QFrame::NoFrame);
  setSmallDecimalPoint(true);
  setDigitCount(kDigitosMinimos);
  setAutoFillBackground(true);
  setCursor(Qt::PointingHandCursor);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, CorQt(static_cast<int32_t>(services::kCorFundoDisplay)));
  setPalette(paleta);
  SetCorSegmentos(CorQt(static_cast<int32_t>(services::kCorCinza)));
  SetValor(0);
}

// Holds the decimals within 0 to 15, then formats the stored value again: 12.34 shown with 0
// decimals gets its .34 back when 2 are set.
void TDisplayDigital::SetCasasDecimais(int casas) {
  casas_ = std::clamp(casas, 0, kCasasMaximas);
  SetValor(valor_);
}

// NaN and infinity become 0, and a decimal comma becomes the point the display draws. The places
// are set before display() because QLCDNumber fits a text to the places it has: "-123.45" has 7
// characters, less the point 6 places, while "5" still gets 4.
void TDisplayDigital::SetValor(double valor) {
  valor_ = std::isfinite(valor) ? valor : 0;
  std::string texto = numbers::FormatFixed(valor_, casas_);
  for (char& c : texto) {
    if (c == ',') c = '.';
  }
  texto_ = QString::fromStdString(texto);
  // With the small decimal point, the point takes no digit place.
  const int digitos = static_cast<int>(texto_.size()) - (texto_.contains(u'.') ? 1 : 0);
  setDigitCount(std::clamp(digitos, kDigitosMinimos, kDigitosMaximos));
  display(texto_);
}

void TDisplayDigital::SetCorSegmentos(const QColor& cor) {
  QPalette paleta = palette();
  paleta.setColor(QPalette::WindowText, cor);
  paleta.setColor(QPalette::Light, cor);
  paleta.setColor(QPalette::Dark, cor);
  setPalette(paleta);
}

QColor TDisplayDigital::CorSegmentos() const { return palette().color(QPalette::WindowText); }

}  // namespace fumetra::ui

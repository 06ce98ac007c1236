#pragma once
// The screen check: what an operator would find wrong on a touch screen, read from the widgets as
// they are shown — a text cut by its control, a control outside the screen or cut off by the
// panel that holds it, a control under another panel or window, a control (or a row of a combo
// box's drop-down list) too small to touch, or whose text is smaller than the option screens'.
#include <QRect>
#include <QString>
#include <vector>

class QWidget;

namespace fumetra::telas {

enum class TTipoFalha { TextoCortado, ForaDaTela, Recortado, Coberto, PequenoParaToque, FontePequena };

struct TFalhaTela {
  TTipoFalha tipo;
  QString controle;  // the control's path of object names from its window
  QString detalhe;
};

struct TRegrasTela {
  int alturaMinimaToque = 44;   // pixels: a finger's width
  int fonteMinimaToque = 12;    // points: the option screens' button text
};

// janelas: the windows on the screen, the lowest first. A window's buttons and focused field must
// not lie under a window above it; every visible control is checked inside its own window.
std::vector<TFalhaTela> VerificaTela(const std::vector<QWidget*>& janelas, const QRect& tela,
                                     const TRegrasTela& regras = {});

// One line per fault, for a test's message or the tool's report.
QString Descreve(const TFalhaTela& falha);
QString Descreve(const std::vector<TFalhaTela>& falhas);

}  // namespace fumetra::telas

#pragma once
// A smooth button: a large rounded touch button drawn in its own colours (body, bevel, font) with
// a glow while it is pressed or under the pointer that keeps its caption legible. Its colours are
// set from the layout once; they do not follow later changes of its enabled state. A switch
// (SetAlternancia) also draws an edge in its caption's colour, so that it stands out from a dark
// surface, and shows whether it is on: pressed in with a lit lamp, or standing out with an unlit
// one.
#include <QColor>
#include <QPushButton>

namespace fumetra::ui {

class TSmoothButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TSmoothButton(const QString& caption = {}, QWidget* parent = nullptr, const QString& objectName = {});

  const QColor& Color() const { return color_; }
  const QColor& FontColor() const { return fontColor_; }
  const QColor& BevelColor() const { return bevelColor_; }
  int GlowPercentage() const { return glowPercentage_; }
  void SetColor(const QColor& color);
  void SetFontColor(const QColor& color);
  void SetBevelColor(const QColor& color);
  void SetGlowPercentage(int percent);

  void SetAlternancia(bool alternancia);
  bool Alternancia() const { return alternancia_; }
  void SetLigado(bool ligado);
  bool Ligado() const { return ligado_; }
  // The body's colour as drawn now (at rest, or highlighted while touched or under the pointer).
  QColor CorCorpo() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_{Qt::black};
  QColor fontColor_{Qt::white};
  QColor bevelColor_{Qt::black};
  int glowPercentage_ = 100;
  bool alternancia_ = false;
  bool ligado_ = false;
};

}  // namespace fumetra::ui

#pragma once
// A smooth button: a large rounded touch button drawn in its own colours (body, bevel, font) with
// a glow while it is pressed or under the pointer. Its colours are set from the layout once; they
// do not follow later changes of its enabled state.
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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_{Qt::black};
  QColor fontColor_{Qt::white};
  QColor bevelColor_{Qt::black};
  int glowPercentage_ = 100;
};

}  // namespace fumetra::ui

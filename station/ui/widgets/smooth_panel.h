#pragma once
// A smooth panel: a rounded surface filled with a vertical gradient in its upper half and a
// mirror gradient in its lower half, with an optional caption at the top (its text in the font
// colour over a thin line in the caption gradient). Children are placed on it like on any widget.
#include <QColor>
#include <QString>
#include <QWidget>

namespace fumetra::ui {

class TSmoothPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TSmoothPanel(QWidget* parent = nullptr, const QString& objectName = {});

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  struct Cores {
    QColor fonte{Qt::black};
    QColor fonteInicio{Qt::black};
    QColor fonteFim{Qt::black};
    QColor fill{192, 192, 192};
    QColor fillTo{192, 192, 192};
    QColor mirror{192, 192, 192};
    QColor mirrorTo{192, 192, 192};
  };
  const Cores& CoresPainel() const { return cores_; }
  void SetCores(const Cores& cores);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  Cores cores_;
};

}  // namespace fumetra::ui

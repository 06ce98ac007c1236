#pragma once
// A borderless black panel of an option screen (pnlObj, a group container, a group panel). It
// docks its child panels by their alignment when it is resized, may show a group title at its
// top, and a "left" group panel draws a flat bevel on its right edge.
#include <QLabel>
#include <QWidget>

#include "options/alinhamento.h"

namespace fumetra::ui {

class TPainelAlinhado : public QWidget {
  Q_OBJECT
 public:
  TPainelAlinhado(QWidget* parent, const QString& objectName, services::opcoes::TFilhoAlinhado alinhamento);

  const services::opcoes::TFilhoAlinhado& Alinhamento() const { return alinhamento_; }
  void SetBordaDireita(bool borda);
  // The group title: a label of that name, Arial 10 bold, white, centred, across the top.
  void SetTitulo(const QString& nomeLabel, const QString& titulo);
  // Docks the child panels again (after children were added).
  void Dispoe();
  // How much wider the panel must be for its title to show whole (0 when it fits or has none).
  int FaltaTitulo() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  services::opcoes::TFilhoAlinhado alinhamento_;
  bool bordaDireita_ = false;
  QLabel* titulo_ = nullptr;
};

}  // namespace fumetra::ui

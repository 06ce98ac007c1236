#pragma once
// The parameter-choice dialog of continuous tests: one row per parameter panel, ticked when the
// panel shows; Confirm shows the ticked panels, hides the others and stores the choice in the
// regulation's parameter file. While it is open, touching a panel's title does nothing.
// The test window creates it once and keeps it: the rows keep the operator's ticks from one opening
// to the next, and are built anew only when the test window's list holds other panels.
#include <QListWidget>
#include <QPointer>
#include <memory>
#include <vector>

#include "layout/janela_secundaria.h"
#include "messages/translator.h"
#include "panels/lista_params.h"

namespace fumetra::ui {

class TSmoothButton;

class TfrmConfParams : public TJanelaSecundaria {
  Q_OBJECT
 public:
  // `params` is the test window's own list variable: the dialog always works on the list it holds
  // at the time.
  TfrmConfParams(QWidget* dono, std::unique_ptr<TListaParams>& params);
  ~TfrmConfParams() override;

  QListWidget& ckbParams() { return *ckbParams_; }

  void done(int resultado) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void MontaLista();
  bool LinhasDaLista() const;  // the rows stand for the panels the list holds now
  void Confirma();
  void DevolveOnFull();
  void Traduz();

  std::unique_ptr<TListaParams>& fParams_;
  std::vector<QPointer<TParam>> paineisDasLinhas_;
  TfrmParam::Evento fOnFull_;
  bool onFullGuardado_ = false;
  bool vInverteChecked_ = false;
  services::TTradutor tradutor_;
  QWidget* pnlBorda_;
  QListWidget* ckbParams_;
  TSmoothButton* adbConfirma_;
};

}  // namespace fumetra::ui

/*
 * Lets the operator tick which parameter panels of a test are shown, and applies the ticks when
 * Confirm is pressed. Rows and panels are matched by index; paineisDasLinhas_ remembers the panel
 * each row was built for, so an opening can tell whether the rows still fit the list. The list is
 * reached through the owner's variable at each use and may be null. showEvent takes the list's
 * full-view handler away and done gives it back, so the two must stay paired.
 */
#include "panels/frm_conf_params.h"

#include <QEvent>
#include <QPalette>
#include <algorithm>

#include "layout/estilo_estacao.h"
#include "log/log.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui {
namespace {

// Texts in the order Portuguese, English, Spanish, keyed by the names Traduz asks for. Being
// static, the catalogue outlives each dialog whose translator is built from it.
const services::TCatalogo& TextosConfParams() {
  static const services::TCatalogo catalogo{
      {"pnlControle", {"Parâmetros Exibidos", "Displayed Parameters", "Parámetros Visualizados"}},
      {"adbConfirma", {"&Confirmar", "&Confirm", "&Confirmar"}},
  };
  return catalogo;
}

constexpr int kLarguraControle = 640;
constexpr int kAlturaControle = 520;
constexpr int kTopoConfParams = 36;
constexpr int kMargemConfParams = 12;

}  // namespace

TfrmConfParams::TfrmConfParams(QWidget* dono, std::unique_ptr<TListaParams>& params)
    : TJanelaSecundaria(dono, QStringLiteral("frmConfParams"), Opcoes{}),
      fParams_(params),
      tradutor_(TextosConfParams()) {
  setWindowTitle(QStringLiteral("Parâmetros Exibidos"));
  pnlControle().resize(kLarguraControle, kAlturaControle);
  pnlBorda_ = new QWidget(&pnlControle());
  pnlBorda_->setObjectName(QStringLiteral("pnlBorda"));
  pnlBorda_->setGeometry(kMargemConfParams, kTopoConfParams, kLarguraControle - 2 * kMargemConfParams,
                         kAlturaControle - kTopoConfParams - kMargemConfParams);
  ckbParams_ = new QListWidget(pnlBorda_);
  ckbParams_->setObjectName(QStringLiteral("ckbParams"));
  ckbParams_->setGeometry(2, 2, pnlBorda_->width() - 4, pnlBorda_->height() - 4);
  ckbParams_->setFrameShape(QFrame::Box);
  ckbParams_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont fonte = ckbParams_->font();
  fonte.setPixelSize(29);
  ckbParams_->setFont(fonte);
  QPalette paleta = ckbParams_->palette();
  paleta.setColor(QPalette::Base, Qt::black);
  paleta.setColor(QPalette::Text, Qt::white);
  ckbParams_->setPalette(paleta);
  // Mouse presses reach the list's viewport, not the list widget, so the filter must sit there.
  ckbParams_->viewport()->installEventFilter(this);
  // A press on the tick box itself changes the item before itemClicked arrives; clearing the flag
  // here keeps the click from ticking it back. A press elsewhere on the row changes no tick, so
  // the flag is still set and the click flips it.
  connect(ckbParams_, &QListWidget::itemChanged, this, [this] { vInverteChecked_ = false; });
  connect(ckbParams_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (vInverteChecked_ && item && item->isSelected()) {
      item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    vInverteChecked_ = false;
  });

  adbConfirma_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("adbConfirma"));
  adbConfirma_->setGeometry(kMargemConfParams, 8, 220, 56);
  connect(adbConfirma_, &QPushButton::clicked, this, &TfrmConfParams::Confirma);

  tradutor_.SetIdioma(services::Dispatcher().Idioma());
  tradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
  Traduz();
  MontaLista();
  AplicaLayout();
  // Its size until the work rectangle gives it one.
  resize(1024, 700);
}

// The list variable may already be gone when the dialog is destroyed with its owner: the handler
// went back when the dialog closed.
TfrmConfParams::~TfrmConfParams() = default;

void TfrmConfParams::Traduz() {
  pnlControle().SetCaption(QString::fromStdString(services::TraduzTexto(&tradutor_, "pnlControle")));
  adbConfirma_->setText(QString::fromStdString(services::TraduzTexto(&tradutor_, "adbConfirma")));
}

void TfrmConfParams::MontaLista() {
  const QSignalBlocker bloqueio(ckbParams_);
  ckbParams_->clear();
  paineisDasLinhas_.clear();
  TListaParams* lista = fParams_.get();
  const int linhas = lista ? lista->Count() : 0;
  // Also keeps a zero divisor out of the division below. The list is created 468 pixels high, so 4
  // rows have 117 each to share before the minimum is applied.
  if (linhas == 0) return;
  // The list shares its height among the rows, never less than a finger's: more rows scroll.
  const int altura = std::max(ckbParams_->height() / linhas, kAlturaToque);
  for (int i = 0; i < linhas; ++i) {
    TParam* painel = lista->Lista(i);
    paineisDasLinhas_.emplace_back(painel);
    auto* item = new QListWidgetItem(painel ? painel->Descricao() : QString(), ckbParams_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(lista->Visibled(i) ? Qt::Checked : Qt::Unchecked);
    item->setSizeHint(QSize(ckbParams_->width() - 4, altura));
  }
}

// The guarded pointer of a deleted panel reads null, so a new panel that happens to get the same
// address is not taken for the old one.
bool TfrmConfParams::LinhasDaLista() const {
  const TListaParams* lista = fParams_.get();
  const int linhas = lista ? lista->Count() : 0;
  if (static_cast<size_t>(linhas) != paineisDasLinhas_.size()) return false;
  for (int i = 0; i < linhas; ++i) {
    const QPointer<TParam>& painel = paineisDasLinhas_[static_cast<size_t>(i)];
    if (!painel || painel.data() != lista->Lista(i)) return false;
  }
  return true;
}

void TfrmConfParams::showEvent(QShowEvent* event) {
  TJanelaSecundaria::showEvent(event);
  // The ticks stay as the operator left them; a list rebuilt for another test gets new rows.
  if (!LinhasDaLista()) MontaLista();
  // Stored once per opening: a second show event would otherwise save the emptied handler over the
  // real one.
  if (TListaParams* lista = fParams_.get(); lista && !onFullGuardado_) {
    fOnFull_ = lista->OnFull();
    onFullGuardado_ = true;
    lista->SetOnFull(nullptr);
  }
  ckbParams_->clearSelection();
  ckbParams_->setCurrentRow(-1);
  vInverteChecked_ = false;
}

bool TfrmConfParams::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == ckbParams_->viewport() && evento->type() == QEvent::MouseButtonPress) vInverteChecked_ = true;
  return TJanelaSecundaria::eventFilter(objeto, evento);
}

// Takes the smaller of the two counts, so neither the list nor the rows are read past their end. A
// failed save is logged, the panels keep the new choice, and the dialog closes with result 1
// either way.
void TfrmConfParams::Confirma() {
  if (TListaParams* lista = fParams_.get()) {
    const int linhas = std::min(lista->Count(), ckbParams_->count());
    for (int i = 0; i < linhas; ++i) lista->SetVisibled(i, ckbParams_->item(i)->checkState() == Qt::Checked);
    if (!lista->SaveParams()) {
      services::TLog::GetInstance().AdicionaLog({"except", "arquivo"}, {"TfrmConfParams.SaveParams", lista->Arquivo()});
    }
  }
  done(1);
}

// The flag lets a second call do nothing; without it the emptied fOnFull_ would overwrite the
// handler just given back. The handler goes to the list held at closing.
void TfrmConfParams::DevolveOnFull() {
  if (!onFullGuardado_) return;
  onFullGuardado_ = false;
  if (TListaParams* lista = fParams_.get()) lista->SetOnFull(fOnFull_);
  fOnFull_ = nullptr;
}

void TfrmConfParams::done(int resultado) {
  // However the dialog closes, the panels' full view comes back.
  DevolveOnFull();
  TJanelaSecundaria::done(resultado);
}

}  // namespace fumetra::ui

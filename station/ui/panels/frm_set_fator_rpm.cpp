/*
 * Builds a small dialog around one number, valor_: each arrow moves it by 1, and Mostra stores it
 * and writes it on the label in one step, so the two stay together. ShowForm seeds the number,
 * runs the dialog and writes the caller's variable only for result 1, which the Ok button gives
 * through done; Cancel gives 2. The constructor also ties the caption and the Cancel text to the
 * translator, which calls Traduz when the language changes.
 */
#include "panels/frm_set_fator_rpm.h"

#include <QPalette>
#include <cmath>

#include "numbers/number_format.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui {
namespace {

// Each entry holds the Portuguese, English and Spanish text in that order. The static lives until
// the program ends, so the returned reference stays valid.
const services::TCatalogo& TextosFatorRpm() {
  static const services::TCatalogo catalogo{
      {"pnlControle", {"Fator RPM", "RPM Factor", "Factor RPM"}},
      {"AdvSmoothButton2", {"&Cancelar", "&Cancel", "&Cancelar"}},
  };
  return catalogo;
}

constexpr double kFatorMinimo = 1;
constexpr double kFatorMaximo = 8;

}  // namespace

TfrmSetFatorRpm::TfrmSetFatorRpm(QWidget* dono)
    : TJanelaSecundaria(dono, QStringLiteral("frmSetFatorRpm"), Opcoes{}), tradutor_(TextosFatorRpm()) {
  setWindowTitle(QStringLiteral("Fator RPM"));
  pnlControle().resize(420, 260);
  lblFatorRpm_ = new QLabel(QStringLiteral("1"), &pnlControle());
  lblFatorRpm_->setObjectName(QStringLiteral("lblFatorRpm"));
  lblFatorRpm_->setAlignment(Qt::AlignCenter);
  QFont fonte = lblFatorRpm_->font();
  fonte.setPixelSize(72);
  fonte.setBold(true);
  lblFatorRpm_->setFont(fonte);
  lblFatorRpm_->setGeometry(20, 60, 240, 160);

  auto* pnlSetas = new QWidget(&pnlControle());
  pnlSetas->setObjectName(QStringLiteral("pnlSetas"));
  pnlSetas->setGeometry(280, 50, 120, 180);
  auto* abaixo = new TSmoothButton(QStringLiteral("▼"), pnlSetas, QStringLiteral("adbOpcao02_01"));
  auto* acima = new TSmoothButton(QStringLiteral("▲"), pnlSetas, QStringLiteral("adbOpcao02_02"));
  acima->setGeometry(0, 0, 120, 85);
  abaixo->setGeometry(0, 95, 120, 85);
  // The limit is tested before the step: at 1 this arrow does nothing, as the other does at 8, so
  // neither button has to be disabled.
  connect(abaixo, &QPushButton::clicked, this, [this] {
    if (valor_ > kFatorMinimo) Mostra(valor_ - 1);
  });
  connect(acima, &QPushButton::clicked, this, [this] {
    if (valor_ < kFatorMaximo) Mostra(valor_ + 1);
  });

  advRetornar_ = new TSmoothButton(QStringLiteral("&Ok"), pnlBarra(), QStringLiteral("advRetornar"));
  cancelar_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("AdvSmoothButton2"));
  advRetornar_->setGeometry(12, 8, 180, 56);
  cancelar_->setGeometry(204, 8, 180, 56);
  connect(advRetornar_, &QPushButton::clicked, this, [this] { done(1); });
  connect(cancelar_, &QPushButton::clicked, this, [this] { done(2); });

  // The language is set before the callback is installed, so the first translation is the direct
  // call to Traduz below. That call needs cancelar_ to exist already, since the button was created
  // without text.
  tradutor_.SetIdioma(services::Dispatcher().Idioma());
  tradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
  Traduz();
  AplicaLayout();
  QPalette paleta = lblFatorRpm_->palette();
  paleta.setColor(QPalette::WindowText, pnlControle().CoresPainel().fonte);
  lblFatorRpm_->setPalette(paleta);
  // Its size until the work rectangle gives it one.
  resize(800, 600);
}

void TfrmSetFatorRpm::Traduz() {
  pnlControle().SetCaption(QString::fromStdString(services::TraduzTexto(&tradutor_, "pnlControle")));
  cancelar_->setText(QString::fromStdString(services::TraduzTexto(&tradutor_, "AdvSmoothButton2")));
}

void TfrmSetFatorRpm::Mostra(double valor) {
  valor_ = valor;
  lblFatorRpm_->setText(QString::fromStdString(numbers::FormatGeneral(valor)));
}

int TfrmSetFatorRpm::ShowForm(double& fator) {
  // NaN would fail both arrow comparisons and infinity would not change by a step of 1, so either
  // one starts the dialog at 1.
  Mostra(std::isfinite(fator) ? fator : kFatorMinimo);
  const int resultado = exec();
  if (resultado == 1) fator = valor_;
  return resultado;
}

}  // namespace fumetra::ui

/*
 * Fills the window's fields from the bench when it opens and sends the three gas values back when
 * the operator presses adbOk. The constructor builds the controls, then reads the bench and
 * reports the reading's result before the window is run. Calibra checks the fields one after the
 * other and talks to the bench only when all three parse, so a half-valid set is never sent. The
 * closing code is 1 after a write was attempted and 2 from adbAvancar.
 */
#include "equipamento/frm_calibracao.h"

#include <QLabel>
#include <array>
#include <optional>

#include "equipamento/funcoes_equipamento.h"
#include "k7/equipamento_k7.h"
#include "reconhecimento/equip_geral.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui {
namespace {

namespace equip = services::equipamento;

const services::TCatalogo& TextosCalibracao() {
  static const services::TCatalogo catalogo{
      {"frmCalibracao", {"Calibração 1 Ponto", "1-Point Calibration", "Calibración de 1 Punto"}},
      {"adbOk", {"Ca&librar", "Ca&librar", "Ca&librar"}},
      {"adbAvancar", {"&Fechar", "&Close", "&Cerrar"}},
      {"pnlAguarde", {"Aguarde...", "Wait...", "Esperar..."}},
  };
  return catalogo;
}

QString TextoCalibracao(const std::string& texto) { return QString::fromStdString(texto); }

}  // namespace

// k7_ is a reference to the given driver, or to the shared one when k7 is null, so a driver passed
// in must outlive the window.
TfrmCalibracao::TfrmCalibracao(QWidget* dono, services::k7::TEquipamentoK7* k7)
    : TJanelaFuncoes(dono, QStringLiteral("frmCalibracao"), TextosCalibracao(), QSize(420, 330)),
      k7_(k7 != nullptr ? *k7 : services::k7::TEquipamentoK7::GI()) {
  ledHC_ = NovoCampo("ledHC", QStringLiteral("HC"), 50);
  ledCO_ = NovoCampo("ledCO", QStringLiteral("CO"), 110);
  ledCO2_ = NovoCampo("ledCO2", QStringLiteral("CO2"), 170);
  // HiHC is filled from the reading like the others, but stays hidden and disabled, and Calibra
  // does not send it.
  ledHiHC_ = NovoCampo("ledHiHC", QStringLiteral("HiHC"), 230);
  ledHiHC_->setEnabled(false);
  ledHiHC_->hide();
  if (auto* rotulo = pnlControle().findChild<QLabel*>(QStringLiteral("lblHiHC"))) rotulo->hide();

  connect(NovoBotao(pnlBarra(), "adbOk", QRect(12, 8, 180, 56)), &QPushButton::clicked, this, [this] { Calibra(); });
  connect(NovoBotao(pnlBarra(), "adbAvancar", QRect(204, 8, 180, 56)), &QPushButton::clicked, this,
          [this] { done(2); });
  // Must follow the NovoBotao calls, because the captions are set by walking the buttons
  // registered so far.
  Conclui();

  k7_.GetVersion();
  const fumetra::domain::TResultado resultado = k7_.GetCalibracao();
  const services::k7::TCalibracao& valores = k7_.Calibracao();
  ledHC_->setText(TextoCalibracao(equip::TextoValorInteiro(valores.HC)));
  ledCO_->setText(TextoCalibracao(equip::TextoValorReal(valores.CO)));
  ledCO2_->setText(TextoCalibracao(equip::TextoValorReal(valores.CO2)));
  ledHiHC_->setText(TextoCalibracao(equip::TextoValorInteiro(valores.HiHC)));
  services::reconhecimento::EquipGeral().MensagemResultado(resultado);
}

QLineEdit* TfrmCalibracao::NovoCampo(const char* nome, const QString& rotulo, int topo) {
  auto* label = new QLabel(rotulo, &pnlControle());
  // Skips the three letters "led", so "ledHC" gives the label "lblHC". The constructor relies on
  // this to find and hide "lblHiHC", so each name needs that three-letter prefix.
  label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(nome + 3));
  label->setGeometry(20, topo, 100, 44);
  auto* campo = new QLineEdit(&pnlControle());
  campo->setObjectName(QString::fromLatin1(nome));
  campo->setGeometry(130, topo, 260, 44);
  return campo;
}

void TfrmCalibracao::Calibra() {
  const std::array<std::pair<QLineEdit*, const char*>, 3> campos{{{ledHC_, "HC"}, {ledCO_, "CO"}, {ledCO2_, "CO2"}}};
  std::array<double, 3> valores{};
  for (size_t i = 0; i < campos.size(); ++i) {
    const std::optional<double> valor = equip::LeValorDigitado(campos[i].first->text().toStdString());
    // The first field that does not parse is named in the message and gets the focus; the fields
    // after it are not looked at.
    if (!valor) {
      Exibe(TextoMsg("msgValorCalibracaoInvalido"), campos[i].second, 0, 0);
      campos[i].first->setFocus();
      return;
    }
    valores[i] = *valor;
  }
  const fumetra::domain::TResultado resultado = k7_.SetCalibracao(valores[0], valores[1], valores[2]);
  services::reconhecimento::EquipGeral().MensagemResultado(resultado);
  // Closes with 1 whatever the bench answered; the result reaches the operator through the
  // message, not through the closing code.
  done(1);
}

}  // namespace fumetra::ui

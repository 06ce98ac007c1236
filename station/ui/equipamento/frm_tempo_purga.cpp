/*
 * Lets the operator pick the purge time with two arrows and stores it when adbOK is pressed. The
 * value is held in whole seconds in value_, while the configuration is written in milliseconds.
 * Every change goes through Mostra, which keeps the number and the label in step. Nothing is
 * stored before Confirma, so leaving the window another way keeps the configured time.
 */
#include "equipamento/frm_tempo_purga.h"

#include <QPalette>

#include "config/conf_geral.h"
#include "equipamento/funcoes_equipamento.h"
#include "log/log.h"
#include "numbers/number_format.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui {
namespace {

namespace equip = services::equipamento;

const services::TCatalogo& TextosTempoPurga() {
  static const services::TCatalogo catalogo{
      {"frmTempoPurga", {"Tempo de Purga (Segundos)", "Purge Time (Seconds)", "Tiempo de Purga (Segundos)"}},
      {"adbOpcao02_01", {"▼", "▼", "▼"}},
      {"adbOpcao02_02", {"▲", "▲", "▲"}},
      {"adbOK", {"&Ok", "&Ok", "&Ok"}},
      {"pnlAguarde", {"Aguarde...", "Wait...", "Esperar..."}},
  };
  return catalogo;
}

}  // namespace

TfrmTempoPurga::TfrmTempoPurga(QWidget* dono)
    : TJanelaFuncoes(dono, QStringLiteral("frmTempoPurga"), TextosTempoPurga(), QSize(420, 260)) {
  lblValor_ = new QLabel(&pnlControle());
  lblValor_->setObjectName(QStringLiteral("lblValor"));
  lblValor_->setAlignment(Qt::AlignCenter);
  QFont fonte = lblValor_->font();
  fonte.setPixelSize(56);
  fonte.setBold(true);
  lblValor_->setFont(fonte);
  lblValor_->setGeometry(10, 60, 260, 160);

  auto* pnlSetas = new QWidget(&pnlControle());
  pnlSetas->setObjectName(QStringLiteral("pnlSetas"));
  pnlSetas->setGeometry(280, 50, 120, 180);
  // The name ending in 02 is the up arrow and sits on top; the one ending in 01 is the down arrow.
  auto* acima = NovoBotao(pnlSetas, "adbOpcao02_02", QRect(0, 0, 120, 85));
  auto* abaixo = NovoBotao(pnlSetas, "adbOpcao02_01", QRect(0, 95, 120, 85));
  connect(acima, &QPushButton::clicked, this, [this] { Mostra(equip::SobeTempoPurga(value_)); });
  connect(abaixo, &QPushButton::clicked, this, [this] { Mostra(equip::DesceTempoPurga(value_)); });
  auto* ok = NovoBotao(pnlBarra(), "adbOK", QRect(12, 8, 180, 56));
  connect(ok, &QPushButton::clicked, this, [this] { Confirma(); });

  Conclui();
  // The panel's font colour is read after Conclui, because the layout colours are applied there.
  QPalette paleta = lblValor_->palette();
  paleta.setColor(QPalette::WindowText, pnlControle().CoresPainel().fonte);
  lblValor_->setPalette(paleta);
  Mostra(equip::TempoPurgaConfigurado(config::TConfGeral::GI().TimePurga()));
}

void TfrmTempoPurga::Mostra(uint16_t segundos) {
  value_ = segundos;
  lblValor_->setText(QString::fromStdString(numbers::FormatInt(value_) + " " + TextoMsg("abrSegundos")));
}

void TfrmTempoPurga::Confirma() {
  // Seconds become milliseconds: 30 is stored as 30000. The cast to 32 bits leaves room for the
  // largest value, 65535 seconds, which gives 65535000.
  if (!config::TConfGeral::GI().SetTimePurga(static_cast<int32_t>(value_) * 1000)) {
    // The purge still runs with the time stored before; the operator learns that this one was lost.
    services::TLog::GetInstance().AdicionaLog({"TfrmTempoPurga", "TimePurga não gravado"},
                                              {"", numbers::FormatInt(value_)});
    Exibe(TextoMsg("msgTempoPurgaNaoGravado"), numbers::FormatInt(value_), 0, 0);
  }
  // Reached after a failed write too, so the closing code does not tell the caller whether the
  // time was stored.
  done(1);
}

}  // namespace fumetra::ui

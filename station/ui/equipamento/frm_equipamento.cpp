/*
 * Maps each button to one call on the gas analyser's driver. The four visible functions go through
 * ExecutaFuncao, which shows the overlay, blocks closing and reports the result, so the methods
 * here only say what to run. Calibration is different: it opens its own window, which does its own
 * reporting. The same driver reference serves every function and is handed on to the calibration
 * window.
 */
#include "equipamento/frm_equipamento.h"

#include "equipamento/frm_calibracao.h"
#include "equipamento/frm_tempo_purga.h"
#include "k7/equipamento_k7.h"
#include "reconhecimento/equip_geral.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui {
namespace {

// The keys must equal the names given to NovoBotao and to the base constructor, since captions are
// looked up by object name.
const services::TCatalogo& TextosEquipamento() {
  static const services::TCatalogo catalogo{
      {"frmEquipamento", {"Funções do Equipamento", "Equipment Functions", "Funciones del Equipo"}},
      {"sbtAutoZero", {"&AutoZero", "&AutoZero", "&AutoCero"}},
      {"sbtPurga", {"&Purga", "&Purge", "&Purga"}},
      {"AdvSmoothButton1", {"&Estanqueidade", "&Sealing", "&Estanqueidad"}},
      {"AdvSmoothButton2", {"Instala Sensor &O2", "Sensor &O2 Install", "Instala Sensor &O2"}},
      {"sbtCal1Ponto", {"Calibração 1 Ponto", "Calibração 1 Ponto", "Calibração 1 Ponto"}},
      {"adbAvancar", {"&Fechar", "&Close", "&Cerrar"}},
      {"pnlAguarde", {"Aguarde...", "Wait...", "Esperar..."}},
  };
  return catalogo;
}

}  // namespace

TfrmEquipamento::TfrmEquipamento(QWidget* dono, services::k7::TEquipamentoK7* k7)
    : TJanelaFuncoes(dono, QStringLiteral("frmEquipamento"), TextosEquipamento(), QSize(460, 380)),
      k7_(k7 != nullptr ? *k7 : services::k7::TEquipamentoK7::GI()) {
  connect(NovoBotao(&pnlControle(), "sbtAutoZero", QRect(20, 50, 200, 70)), &QPushButton::clicked, this,
          [this] { AutoZero(); });
  connect(NovoBotao(&pnlControle(), "sbtPurga", QRect(240, 50, 200, 70)), &QPushButton::clicked, this,
          [this] { Purga(); });
  connect(NovoBotao(&pnlControle(), "AdvSmoothButton1", QRect(20, 140, 200, 70)), &QPushButton::clicked, this,
          [this] { Estanqueidade(); });
  connect(NovoBotao(&pnlControle(), "AdvSmoothButton2", QRect(240, 140, 200, 70)), &QPushButton::clicked, this,
          [this] { NovoO2(); });
  TSmoothButton* cal1Ponto = NovoBotao(&pnlControle(), "sbtCal1Ponto", QRect(20, 230, 420, 70));
  cal1Ponto->hide();
  connect(cal1Ponto, &QPushButton::clicked, this, [this] { Calibracao1Ponto(); });
  connect(NovoBotao(pnlBarra(), "adbAvancar", QRect(12, 8, 180, 56)), &QPushButton::clicked, this,
          [this] { done(2); });
  // The captions and layout are completed before the bench is asked for its version, so the driver
  // call comes last.
  Conclui();
  k7_.GetVersion();
}

void TfrmEquipamento::AutoZero() {
  ExecutaFuncao([this] { return k7_.AutoZero(); });
}

void TfrmEquipamento::Purga() {
  ExecutaFuncao([this] {
    // The purge-time window runs inside the function, so this window counts as busy while the
    // operator chooses a time and cannot be closed underneath it. The inner window has its own
    // counter and still closes normally.
    TfrmTempoPurga tempo(this);
    tempo.setGeometry(geometry());
    tempo.exec();
    // Whatever the window returned: the configured time, which Ok may just have stored.
    return k7_.Purga();
  });
}

void TfrmEquipamento::Estanqueidade() {
  ExecutaFuncao([this] { return k7_.Estanqueidade(); });
}

void TfrmEquipamento::NovoO2() {
  ExecutaFuncao([this] { return k7_.NovoO2(); });
}

void TfrmEquipamento::Calibracao1Ponto() {
  // The handler captures nothing from this window, so it can stay set on the driver after the
  // window is gone.
  k7_.OnMsg = [](const std::string& texto, fumetra::domain::T_TipoMsg tipo) {
    return services::reconhecimento::EquipGeral().MostraMsgTipo(texto, tipo);
  };
  TfrmCalibracao calibracao(nullptr, &k7_);
  calibracao.setGeometry(geometry());
  calibracao.exec();
}

}  // namespace fumetra::ui

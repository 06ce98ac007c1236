/*
 * Runs the opacimeter's auto-zero and its calibration against a filter value, and routes the
 * driver's own messages to the operator while the window exists. The constructor registers the
 * message handler and the destructor clears it. Calibration asks the caller's handler for the
 * filter value, identifies the instrument and then calibrates, each step depending on the one
 * before. Closing is refused while a function runs, and may end the connection on the way out.
 */
#include "equipamento/frm_equipamento_opa.h"

#include <exception>

#include "equipamento/funcoes_equipamento.h"
#include "messages/exibicao_mensagens.h"
#include "opacimetro/opacimetro.h"
#include "reconhecimento/equip_geral.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui {
namespace {

using fumetra::domain::TResultado;

const services::TCatalogo& TextosEquipamentoOpa() {
  static const services::TCatalogo catalogo{
      {"frmEquipamentoOpa", {"Funções do Equipamento", "Equipment Functions", "Funciones del Equipo"}},
      {"sbtAutoZero", {"&AutoZero", "&AutoZero", "&AutoCero"}},
      {"AdvSmoothButton2", {"Calibração", "Calibration", "Calibración"}},
      {"adbAvancar", {"&Fechar", "&Close", "&Cerrar"}},
      {"pnlAguarde", {"Aguarde...", "Wait...", "Esperar..."}},
  };
  return catalogo;
}

}  // namespace

TfrmEquipamentoOpa::TfrmEquipamentoOpa(QWidget* dono, services::opacimetro::TOpacimetro* opacimetro)
    : TJanelaFuncoes(dono, QStringLiteral("frmEquipamentoOpa"), TextosEquipamentoOpa(), QSize(460, 260)),
      opacimetro_(opacimetro != nullptr ? *opacimetro : services::opacimetro::TOpacimetro::GI()) {
  connect(NovoBotao(&pnlControle(), "sbtAutoZero", QRect(20, 80, 200, 90)), &QPushButton::clicked, this,
          [this] { AutoZero(); });
  connect(NovoBotao(&pnlControle(), "AdvSmoothButton2", QRect(240, 80, 200, 90)), &QPushButton::clicked, this,
          [this] { Calibracao(); });
  connect(NovoBotao(pnlBarra(), "adbAvancar", QRect(12, 8, 180, 56)), &QPushButton::clicked, this,
          [this] { done(2); });
  Conclui();
  // The handler captures this window, and registering it replaces the handler the driver had
  // before.
  opacimetro_.SetOnMsg([this](const std::string& texto, fumetra::domain::T_TipoMsg tipo) {
    return MostraMensagemOpa(texto, tipo);
  });
}

TfrmEquipamentoOpa::~TfrmEquipamentoOpa() {
  // The driver lives on; its messages must not reach a window that is gone.
  opacimetro_.SetOnMsg({});
}

uint32_t TfrmEquipamentoOpa::MostraMensagemOpa(const std::string& texto, fumetra::domain::T_TipoMsg tipo) {
  const services::equipamento::TDialogoMensagem dialogo = services::equipamento::DialogoMensagemOpa(tipo);
  // Kinds for which no dialog is defined show nothing and answer 0, the same value as no button
  // pressed.
  if (!dialogo.mostra) return 0;
  return Exibe(texto, "", dialogo.tipo, dialogo.flags);
}

void TfrmEquipamentoOpa::AutoZero() {
  ExecutaFuncao([this] { return opacimetro_.AutoZero(); });
}

TResultado TfrmEquipamentoOpa::Calibracao() {
  // Blocks closing for the whole routine, including the question for the filter value, but without
  // the overlay that ExecutaFuncao shows.
  const TExecucao execucao(*this);
  double filtro = 0;
  try {
    if (fOnCalibracaoOpa_) filtro = fOnCalibracaoOpa_();
  } catch (const std::exception& e) {
    // An unreadable stored value: no calibration runs, and the operator sees why.
    if (services::TExibicaoMensagens* exibicao = services::ExibicaoMensagens()) exibicao->MostraExcecao(e.what());
    return TResultado::tErrNone;
  }
  TResultado resultado = TResultado::tErrNone;
  // Without a handler, or with a value of zero or less, the instrument is not touched and the
  // result stays tErrNone.
  if (filtro > 0) {
    resultado = opacimetro_.IdentificaOpacimetro(false);
    // A failed identification skips the calibration, and its error becomes the reported result.
    if (resultado == TResultado::tErrNone) resultado = opacimetro_.CalibrateOpa(filtro);
  }
  services::reconhecimento::EquipGeral().MensagemResultado(resultado);
  return resultado;
}

void TfrmEquipamentoOpa::done(int resultado) {
  // Comes before the connection is ended; otherwise an Escape during a routine would disconnect
  // the instrument still in use.
  if (Executando()) return;
  if (fPodeFinalizar_) {
    // Cleared first, so a second close does not end the connection again.
    fPodeFinalizar_ = false;
    opacimetro_.FinalizaOpacimetro();
  }
  TJanelaFuncoes::done(resultado);
}

}  // namespace fumetra::ui

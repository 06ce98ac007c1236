/*
 * Builds a modal list of date texts on the secondary window's panel, puts two buttons on its bar
 * and turns the operator's answer into an optional text. EscolheRestauracao creates the window,
 * fits it, runs it and reads Selecao after it has closed. The constructor makes the controls
 * before its first Traduz and Dispoe, because both use them without checking. Later, showing or
 * resizing the window runs Dispoe again, and a language change runs Traduz.
 */
#include "configuracao/frm_sel_restauracao.h"

#include "configuracao/textos_configuracao.h"
#include "layout/aplica_cores.h"
#include "layout/layout.h"

namespace fumetra::ui {
namespace {

constexpr int kLarguraRestauracao = 420;
constexpr int kAlturaRestauracao = 440;
constexpr int kBordaRestauracao = 12;
constexpr int kTopoRestauracao = 36;  // below the panel's caption
constexpr int kAlturaTexto = 44;
constexpr int kBotaoLarguraRestauracao = 130;
constexpr int kBotaoAlturaRestauracao = 50;

}  // namespace

TfrmSelRestauracao::TfrmSelRestauracao(QWidget* parent, const std::vector<std::string>& datasHora)
    : TJanelaSecundaria(parent, QStringLiteral("frmSelRestauracao"), {}),
      tradutor_(services::configuracao::TextosSelRestauracao()) {
  TSmoothPanel& painel = pnlControle();
  painel.resize(kLarguraRestauracao, kAlturaRestauracao);
  lblTexto_ = new QLabel(&painel);
  lblTexto_->setObjectName(QStringLiteral("lblTexto"));
  lblTexto_->setWordWrap(true);
  lsbDataHora_ = new QListWidget(&painel);
  lsbDataHora_->setObjectName(QStringLiteral("lsbDataHora"));
  QFont fonte = lsbDataHora_->font();
  fonte.setPixelSize(20);
  lsbDataHora_->setFont(fonte);
  for (const std::string& data : datasHora) lsbDataHora_->addItem(QString::fromStdString(data));

  adbOk_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("adbOk"));
  adbCancelar_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("adbCancelar"));
  for (TSmoothButton* botao : {adbOk_, adbCancelar_}) {
    // Qt turns auto-default on for push buttons inside a dialog; with it off, Enter does not press
    // one of these by itself.
    botao->setAutoDefault(false);
    botao->resize(kBotaoLarguraRestauracao, kBotaoAlturaRestauracao);
  }
  connect(adbOk_, &QPushButton::clicked, this, [this] { done(1); });
  connect(adbCancelar_, &QPushButton::clicked, this, [this] { done(2); });
  tradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
  // The callback covers later language changes; this direct call gives the controls their first
  // texts.
  Traduz();
  AplicaLayout();
  // Done after AplicaLayout, so that this colour is the last one put on the label.
  QPalette paleta = lblTexto_->palette();
  paleta.setColor(QPalette::WindowText, CorQt(TLayout::GI().Janelas().FontColor));
  lblTexto_->setPalette(paleta);
  Dispoe();
}

std::string TfrmSelRestauracao::Selecao() const {
  const QListWidgetItem* item = lsbDataHora_->currentItem();
  // A list can have a current line that is not selected, so both are checked.
  return item && item->isSelected() ? item->text().toStdString() : std::string();
}

void TfrmSelRestauracao::showEvent(QShowEvent* event) {
  TJanelaSecundaria::showEvent(event);
  Dispoe();
}

void TfrmSelRestauracao::resizeEvent(QResizeEvent* event) {
  TJanelaSecundaria::resizeEvent(event);
  Dispoe();
}

void TfrmSelRestauracao::Traduz() {
  const auto texto = [this](const char* chave) { return QString::fromStdString(services::TraduzTexto(&tradutor_, chave)); };
  pnlControle().SetCaption(texto("frmSelRestauracao"));
  setWindowTitle(texto("frmSelRestauracao"));
  lblTexto_->setText(texto("lblTexto"));
  adbOk_->setText(texto("adbOk"));
  adbCancelar_->setText(texto("adbCancelar"));
}

void TfrmSelRestauracao::Dispoe() {
  const int largura = pnlControle().width() - 2 * kBordaRestauracao;
  lblTexto_->setGeometry(kBordaRestauracao, kTopoRestauracao, largura, kAlturaTexto);
  // With the panel at 420 x 440, the text is 396 wide, the list starts at 36 + 44 + 12 = 92 and is
  // 440 - 92 - 12 = 336 high.
  const int topoLista = kTopoRestauracao + kAlturaTexto + kBordaRestauracao;
  lsbDataHora_->setGeometry(kBordaRestauracao, topoLista, largura,
                            pnlControle().height() - topoLista - kBordaRestauracao);
  if (TSmoothPanel* barra = pnlBarra()) {
    const int topo = (barra->height() - kBotaoAlturaRestauracao) / 2;
    adbCancelar_->move(barra->width() - kBordaRestauracao - kBotaoLarguraRestauracao, topo);
    // One button and one margin left of Cancel: on a bar 600 wide, Cancel is at 458 and Ok at 316,
    // which leaves 12 between them.
    adbOk_->move(barra->width() - 2 * (kBordaRestauracao + kBotaoLarguraRestauracao), topo);
  }
}

std::optional<std::string> EscolheRestauracao(QWidget* dono, const QRect& retangulo,
                                              const std::vector<std::string>& datasHora) {
  TfrmSelRestauracao janela(dono, datasHora);
  if (!retangulo.isEmpty()) janela.setGeometry(retangulo);
  // Any result but 1 counts as a cancel, and Ok with no line selected gives the same empty answer
  // below.
  if (janela.exec() != 1) return std::nullopt;
  std::string selecao = janela.Selecao();
  if (selecao.empty()) return std::nullopt;
  return selecao;
}

}  // namespace fumetra::ui

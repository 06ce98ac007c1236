/*
 * Lets the operator pick a printer and a copy count, then puts both into the caller's QPrinter.
 * EscolheImpressora asks Qt for the installed printers, runs the window modally and reads the
 * choice back only when it ended with result 1. The constructor creates the child widgets first,
 * since translating, laying out and colouring work on them.
 */
#include "report/frm_impressao.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "dialogs/mostra_mensagem.h"
#include "layout/aplica_cores.h"
#include "layout/layout.h"
#include "messages/message_box_flags.h"

namespace fumetra::ui::relatorio {
namespace {

constexpr int kLarguraImpressao = 560;
constexpr int kAlturaImpressao = 420;
constexpr int kBordaImpressao = 12;
constexpr int kTopoImpressao = 36;  // below the panel's caption
constexpr int kAlturaLinhaImpressao = 50;
constexpr int kLarguraPasso = 70;
constexpr int kLarguraBarraImpressao = 150;

// One catalogue serves both the window and the message shown when no window is opened. Each key
// holds its Portuguese, English and Spanish text, in that order.
const services::TCatalogo& TextosImpressao() {
  static const services::TCatalogo catalogo{
      {"frmImpressao", {"Imprimir", "Print", "Imprimir"}},
      {"lblImpressora", {"Impressora:", "Printer:", "Impresora:"}},
      {"lblCopias", {"Cópias:", "Copies:", "Copias:"}},
      {"adbImprimir", {"&Imprimir", "&Print", "&Imprimir"}},
      {"adbCancelar", {"&Cancelar", "&Cancel", "&Cancelar"}},
      {"strSemImpressora", {"Nenhuma impressora instalada.", "No printer installed.", "No hay ninguna impresora instalada."}},
  };
  return catalogo;
}

}  // namespace

TfrmImpressao::TfrmImpressao(QWidget* parent, const QStringList& impressoras, const QString& padrao)
    : TJanelaSecundaria(parent, QStringLiteral("frmImpressao"), {}), tradutor_(TextosImpressao()) {
  TSmoothPanel& painel = pnlControle();
  painel.resize(kLarguraImpressao, kAlturaImpressao);
  lblImpressora_ = new QLabel(&painel);
  lblImpressora_->setObjectName(QStringLiteral("lblImpressora"));
  lsbImpressoras_ = new QListWidget(&painel);
  lsbImpressoras_->setObjectName(QStringLiteral("lsbImpressoras"));
  lsbImpressoras_->addItems(impressoras);
  // indexOf gives -1 when the default printer is unknown or not listed, and max turns that into
  // row 0. An empty list gets no selection at all.
  const int escolhida = std::max(0, static_cast<int>(impressoras.indexOf(padrao)));
  if (!impressoras.isEmpty()) lsbImpressoras_->setCurrentRow(escolhida);
  lblCopias_ = new QLabel(&painel);
  lblCopias_->setObjectName(QStringLiteral("lblCopias"));
  adbMenos_ = new TSmoothButton(QStringLiteral("-"), &painel, QStringLiteral("adbMenos"));
  lblNumCopias_ = new QLabel(&painel);
  lblNumCopias_->setObjectName(QStringLiteral("lblNumCopias"));
  lblNumCopias_->setAlignment(Qt::AlignCenter);
  adbMais_ = new TSmoothButton(QStringLiteral("+"), &painel, QStringLiteral("adbMais"));
  adbImprimir_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("adbImprimir"));
  adbCancelar_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("adbCancelar"));
  // Qt makes the buttons of a dialog auto-default, so Enter could press one of them; with this off
  // it does not.
  for (TSmoothButton* b : {adbMenos_, adbMais_, adbImprimir_, adbCancelar_}) b->setAutoDefault(false);
  connect(adbMenos_, &QPushButton::clicked, this, [this] { SetCopias(copias_ - 1); });
  connect(adbMais_, &QPushButton::clicked, this, [this] { SetCopias(copias_ + 1); });
  // Result 1 means print and is refused while no printer is selected. EscolheImpressora takes any
  // other result as a cancel: the 2 of the cancel button as well as the 0 Qt gives for Esc.
  connect(adbImprimir_, &QPushButton::clicked, this, [this] {
    if (!Impressora().isEmpty()) done(1);
  });
  connect(adbCancelar_, &QPushButton::clicked, this, [this] { done(2); });
  SetCopias(1);
  tradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
  Traduz();
  AplicaLayout();
  const QColor fonte = CorQt(TLayout::GI().Janelas().FontColor);
  for (QLabel* rotulo : {lblImpressora_, lblCopias_, lblNumCopias_}) {
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, fonte);
    rotulo->setPalette(paleta);
  }
}

QString TfrmImpressao::Impressora() const {
  const QListWidgetItem* item = lsbImpressoras_->currentItem();
  return item ? item->text() : QString();
}

// Keeps the number and its label equal and within range: minus at 1 asks for 0 and stays at 1,
// plus at 99 asks for 100 and stays at 99.
void TfrmImpressao::SetCopias(int copias) {
  copias_ = std::clamp(copias, 1, kMaxCopias);
  lblNumCopias_->setText(QString::number(copias_));
}

void TfrmImpressao::Traduz() {
  const auto texto = [this](const char* chave) { return QString::fromStdString(services::TraduzTexto(&tradutor_, chave)); };
  pnlControle().SetCaption(texto("frmImpressao"));
  setWindowTitle(texto("frmImpressao"));
  lblImpressora_->setText(texto("lblImpressora"));
  lblCopias_->setText(texto("lblCopias"));
  adbImprimir_->setText(texto("adbImprimir"));
  adbCancelar_->setText(texto("adbCancelar"));
}

void TfrmImpressao::DispoeConteudo() {
  const int largura = pnlControle().width() - 2 * kBordaImpressao;
  lblImpressora_->setGeometry(kBordaImpressao, kTopoImpressao, largura, kAlturaLinhaImpressao);
  const int rodape = kAlturaLinhaImpressao + 2 * kBordaImpressao;
  const int topoLista = kTopoImpressao + kAlturaLinhaImpressao;
  // With the panel 420 high, the list starts at 36 + 50 = 86 and is 420 - 86 - 74 = 260 high. It
  // ends at 346, one border of 12 above the copies row at 358.
  lsbImpressoras_->setGeometry(kBordaImpressao, topoLista, largura, pnlControle().height() - topoLista - rodape);
  const int topo = pnlControle().height() - kBordaImpressao - kAlturaLinhaImpressao;
  // Measured from the translated text, so the copy buttons shift with the language and the text
  // must be set before this runs.
  const int rotulo = QFontMetrics(lblCopias_->font()).horizontalAdvance(lblCopias_->text()) + kBordaImpressao;
  lblCopias_->setGeometry(kBordaImpressao, topo, rotulo, kAlturaLinhaImpressao);
  adbMenos_->setGeometry(kBordaImpressao + rotulo, topo, kLarguraPasso, kAlturaLinhaImpressao);
  lblNumCopias_->setGeometry(adbMenos_->geometry().right() + 1, topo, kLarguraPasso, kAlturaLinhaImpressao);
  adbMais_->setGeometry(lblNumCopias_->geometry().right() + 1, topo, kLarguraPasso, kAlturaLinhaImpressao);
  if (TSmoothPanel* barra = pnlBarra()) {
    const int topoBarra = (barra->height() - kAlturaLinhaImpressao) / 2;
    adbCancelar_->setGeometry(barra->width() - kBordaImpressao - kLarguraBarraImpressao, topoBarra,
                              kLarguraBarraImpressao, kAlturaLinhaImpressao);
    // In a bar 560 wide this button spans 236 to 386 and the cancel button starts at 398, which
    // leaves one border of 12 between them.
    adbImprimir_->setGeometry(barra->width() - 2 * (kBordaImpressao + kLarguraBarraImpressao), topoBarra,
                              kLarguraBarraImpressao, kAlturaLinhaImpressao);
  }
}

bool EscolheImpressora(QWidget* dono, QPrinter& impressora) {
  const QStringList impressoras = QPrinterInfo::availablePrinterNames();
  if (impressoras.isEmpty()) {
    // There is no window yet to lend its translator, so the message gets its own.
    services::TTradutor tradutor(TextosImpressao());
    MostraMensagem("strSemImpressora", "", kMsgErro, &tradutor, services::kMbOk);
    return false;
  }
  TfrmImpressao janela(dono, impressoras, QPrinterInfo::defaultPrinterName());
  AjustaAoRetanguloTrabalho(janela);
  // On a cancel the caller's printer keeps its former name and copy count.
  if (janela.exec() != 1) return false;
  impressora.setPrinterName(janela.Impressora());
  impressora.setCopyCount(janela.Copias());
  return true;
}

}  // namespace fumetra::ui::relatorio

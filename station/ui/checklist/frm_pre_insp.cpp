/*
 * Shows a checklist, lets the operator tick its items and writes the answers to a file.
 * CarregaInsp() reads the list into lista_, makes one grid row for each item and runs the window
 * modally. lista_ holds the answers that are saved, while the grid carries shortened texts and a
 * copy of each tick for the row painter. Grid row i stands for lista_.Itens[i] throughout, so both
 * must keep the same order and length.
 */
#include "checklist/frm_pre_insp.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "dialogs/mostra_mensagem.h"
#include "layout/aplica_cores.h"
#include "layout/estilo_estacao.h"
#include "layout/layout.h"
#include "messages/catalogue.h"
#include "paths/path_resolver.h"

namespace fumetra::ui {
namespace {

using services::checklist::CorLinha;
using services::checklist::TCorRGB;

constexpr int kAlturaLinhaPreInsp = kAlturaToque;
constexpr int kBordaPreInsp = 10;
constexpr int kTopoPainel = 40;  // below the panel's caption
constexpr int kAlturaMemo = 130;
constexpr int kLadoBotao = 96;
constexpr int kAlturaBarraPreInsp = 66;
// Item data role under which a grid row carries its tick for TDesenhoLinha; roles from
// Qt::UserRole up are free for applications.
constexpr int kRoleMarcado = Qt::UserRole + 1;

const services::TCatalogo& Captions() {
  static const services::TCatalogo catalogo{
      {"lblDescricao", {"Descrição Completa", "Full description", "Descripción completa"}},
      {"adbProximo", {"&Próximo", "&Next", "&Siguiente"}},
      {"adbCancelar", {"&Cancelar", "&Cancel", "&Cancelar"}},
  };
  return catalogo;
}

// The toggle's pictures: image 0 an empty box, image 1 a ticked one.
QIcon FiguraMarca(bool marcado) {
  QPixmap figura(48, 48);
  // A new pixmap has undefined content, which would otherwise show around the box.
  figura.fill(Qt::transparent);
  QPainter pintor(&figura);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(QPen(Qt::black, 3));
  pintor.setBrush(Qt::white);
  pintor.drawRoundedRect(QRectF(4, 4, 40, 40), 6, 6);
  if (marcado) {
    pintor.setPen(QPen(QColor(0, 140, 0), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tique[] = {{12, 25}, {21, 34}, {37, 14}};
    pintor.drawPolyline(tique, 3);
  }
  return QIcon(figura);
}

// Rows filled by their state (ticked, current) with the shortened text in black.
class TDesenhoLinha : public QStyledItemDelegate {
 public:
  // The delegate belongs to the grid and keeps references to it and to the label. It paints in the
  // label's font because EncurtaTextos() measures in that font; with another one the shortened
  // texts might not fit.
  TDesenhoLinha(QTableWidget& grade, const QLabel& medida) : QStyledItemDelegate(&grade), grade_(grade), medida_(medida) {}

  void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
    // The current row is asked of the grid, not taken from the style option, so the grid has to be
    // repainted whenever the current cell changes.
    const bool atual = indice.row() == grade_.currentRow();
    const TCorRGB cor = CorLinha(atual, indice.data(kRoleMarcado).toBool());
    // The view uses the same painter for other cells, so font and pen are put back at the end.
    pintor->save();
    pintor->fillRect(opcao.rect, QColor(cor.r, cor.g, cor.b));
    pintor->setFont(medida_.font());
    pintor->setPen(Qt::black);
    const int alturaTexto = QFontMetrics(medida_.font()).height();
    // Centres the text: in a row 44 high, a text 18 high starts (44 - 18) / 2 = 13 pixels below
    // the row's top.
    const int topo = opcao.rect.top() + (opcao.rect.height() - alturaTexto) / 2;
    pintor->drawText(QRect(opcao.rect.left() + 5, topo, opcao.rect.width() - 5, alturaTexto), Qt::AlignLeft | Qt::AlignVCenter,
                     indice.data(Qt::DisplayRole).toString());
    pintor->restore();
  }

 private:
  QTableWidget& grade_;
  const QLabel& medida_;
};

void PintaFundo(QWidget& painel, int32_t corWindows) {
  // Without this a child widget lets its parent's background show and the palette's colour has no
  // effect.
  painel.setAutoFillBackground(true);
  QPalette paleta = painel.palette();
  paleta.setColor(QPalette::Window, CorQt(corWindows));
  painel.setPalette(paleta);
}

}  // namespace

TfrmPreInsp::TfrmPreInsp(QWidget* parent)
    : TJanelaSecundaria(parent, QStringLiteral("frmPreInsp"), {true, kAlturaBarraPreInsp}), tradutor_(Captions()) {
  TSmoothPanel& painel = pnlControle();
  pnlGrid_ = new QWidget(&painel);
  pnlGrid_->setObjectName(QStringLiteral("pnlGrid"));
  stgItens_ = new QTableWidget(pnlGrid_);
  stgItens_->setObjectName(QStringLiteral("stgItens"));
  stgItens_->setColumnCount(1);
  stgItens_->horizontalHeader()->hide();
  stgItens_->verticalHeader()->hide();
  stgItens_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  stgItens_->verticalHeader()->setDefaultSectionSize(kAlturaLinhaPreInsp);
  stgItens_->setShowGrid(false);
  stgItens_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  stgItens_->setSelectionMode(QAbstractItemView::SingleSelection);
  stgItens_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  pnlMemo_ = new QWidget(&painel);
  pnlMemo_->setObjectName(QStringLiteral("pnlMemo"));
  lblDescricao_ = new QLabel(pnlMemo_);
  lblDescricao_->setObjectName(QStringLiteral("lblDescricao"));
  memDesc_ = new QPlainTextEdit(pnlMemo_);
  memDesc_->setObjectName(QStringLiteral("memDesc"));
  memDesc_->setReadOnly(true);
  memDesc_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont fonteMemo(QStringLiteral("Arial"));
  fonteMemo.setPixelSize(15);
  memDesc_->setFont(fonteMemo);
  pnlBotaoConfirma_ = new QWidget(pnlMemo_);
  pnlBotaoConfirma_->setObjectName(QStringLiteral("pnlBotaoConfirma"));
  advSelecionar_ = new TSmoothButton(QString(), pnlBotaoConfirma_, QStringLiteral("advSelecionar"));
  advSelecionar_->setIconSize(QSize(48, 48));
  advSelecionar_->setIcon(FiguraMarca(false));
  advSelecionar_->setAutoDefault(false);

  // Stays hidden: it only lends its font to the measuring and to the row painter.
  lblAux_ = new QLabel(&painel);
  lblAux_->setObjectName(QStringLiteral("lblAux"));
  lblAux_->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
  lblAux_->hide();
  stgItens_->setItemDelegate(new TDesenhoLinha(*stgItens_, *lblAux_));

  adbProximo_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("adbProximo"));
  adbCancelar_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("adbCancelar"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // one of them.
  for (TSmoothButton* botao : {adbProximo_, adbCancelar_}) botao->setAutoDefault(false);

  // The whole viewport is repainted because two rows change colour: the one that gained the cursor
  // and the one that lost it.
  connect(stgItens_, &QTableWidget::currentCellChanged, this, [this] {
    MostraAtual();
    stgItens_->viewport()->update();
  });
  connect(advSelecionar_, &QPushButton::clicked, this, [this] { AlternaAtual(); });
  connect(adbProximo_, &QPushButton::clicked, this, [this] { Proximo(); });
  connect(adbCancelar_, &QPushButton::clicked, this, [this] { done(2); });
  // The grid has no layout manager: eventFilter() refits it each time this panel changes size.
  pnlGrid_->installEventFilter(this);
  tradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
  mostraAviso_ = [](const std::string& texto) { MostraMensagem(texto, "", kMsgErro, nullptr, 0); };

  Traduz();
  AplicaLayout();
  const int32_t corJanela = TLayout::GI().Janelas().Color;
  for (QWidget* p : {pnlGrid_, pnlMemo_, pnlBotaoConfirma_}) PintaFundo(*p, corJanela);
  QPalette paletaRotulo = lblDescricao_->palette();
  paletaRotulo.setColor(QPalette::WindowText, CorQt(TLayout::GI().Janelas().FontColor));
  lblDescricao_->setPalette(paletaRotulo);
}

void TfrmPreInsp::Traduz() {
  const auto texto = [this](const char* chave) { return QString::fromStdString(services::TraduzTexto(&tradutor_, chave)); };
  lblDescricao_->setText(texto("lblDescricao"));
  adbProximo_->setText(texto("adbProximo"));
  adbCancelar_->setText(texto("adbCancelar"));
}

uint32_t TfrmPreInsp::CarregaInsp(const std::string& xml, const std::string& iniResp) {
  // The items are read for the language in force now; a later change runs Traduz(), which rewrites
  // the label and buttons but not the items.
  lista_ = services::checklist::CarregaChecklist(paths::Resolve(xml),
                                                 services::checklist::SiglaChecklist(tradutor_.Idioma()));
  arquivoResp_ = iniResp;
  pnlControle().SetCaption(QString::fromStdString(lista_.Titulo));
  stgItens_->clearContents();
  stgItens_->setRowCount(static_cast<int>(lista_.Itens.size()));
  // Each row needs its item before EncurtaTextos() runs, as item(linha, 0) is null for a cell that
  // was given none.
  for (int linha = 0; linha < stgItens_->rowCount(); ++linha) {
    auto* item = new QTableWidgetItem();
    item->setData(kRoleMarcado, false);
    stgItens_->setItem(linha, 0, item);
  }
  EncurtaTextos();
  // Blocks until the window closes and passes on the value given to done(): 1 from Proximo(), 2
  // from the cancel button.
  return static_cast<uint32_t>(exec());
}

void TfrmPreInsp::showEvent(QShowEvent* event) {
  TJanelaSecundaria::showEvent(event);
  Dispoe();
  if (lista_.Itens.empty()) return;
  stgItens_->setFocus();
  stgItens_->setCurrentCell(0, 0);
  // setCurrentCell() signals no change if that cell was already current, as at a second showing,
  // so the description is also filled directly.
  MostraAtual();
}

// The bar's height is taken off twice so that a centred panel clears it. In an 800 by 600 window
// the panel is 780 wide and 600 - 132 - 20 = 448 high; centred, it ends at 524, above a bar
// starting at 534.
void TfrmPreInsp::resizeEvent(QResizeEvent* event) {
  // Centred in the window and clear of the bottom bar.
  pnlControle().resize(std::max(0, width() - 2 * kBordaPreInsp),
                       std::max(0, height() - 2 * kAlturaBarraPreInsp - 2 * kBordaPreInsp));
  TJanelaSecundaria::resizeEvent(event);
  Dispoe();
}

void TfrmPreInsp::Dispoe() {
  const TSmoothPanel& painel = pnlControle();
  const int largura = std::max(0, painel.width() - 2 * kBordaPreInsp);
  // Grid and description share what the caption leaves. A panel 448 high gives a grid panel of 448
  // - 40 - 130 - 20 = 258, and the description then runs from 308 to 438, 10 above the panel's
  // bottom.
  const int alturaGrade = std::max(0, painel.height() - kTopoPainel - kAlturaMemo - 2 * kBordaPreInsp);
  pnlGrid_->setGeometry(kBordaPreInsp, kTopoPainel, largura, alturaGrade);
  pnlMemo_->setGeometry(kBordaPreInsp, kTopoPainel + alturaGrade + kBordaPreInsp, largura, kAlturaMemo);
  const int alturaRotulo = lblDescricao_->sizeHint().height();
  lblDescricao_->setGeometry(0, 0, largura, alturaRotulo);
  // Leaves a column for the tick button: of 760 pixels the text takes 654, and the button stands
  // from 664 to 760.
  const int larguraMemo = std::max(0, largura - kLadoBotao - kBordaPreInsp);
  memDesc_->setGeometry(0, alturaRotulo + 2, larguraMemo, kAlturaMemo - alturaRotulo - 2);
  pnlBotaoConfirma_->setGeometry(larguraMemo + kBordaPreInsp, alturaRotulo + 2, kLadoBotao,
                                 kAlturaMemo - alturaRotulo - 2);
  advSelecionar_->setGeometry(0, 0, kLadoBotao, std::min(kLadoBotao, pnlBotaoConfirma_->height()));
  if (QWidget* barra = pnlBarra()) {
    // Both buttons are placed from the right edge, each 180 wide with a margin of 10: in a bar 800
    // wide they start at 420 and 610.
    adbProximo_->setGeometry(barra->width() - 2 * (180 + kBordaPreInsp), 5, 180, 56);
    adbCancelar_->setGeometry(barra->width() - (180 + kBordaPreInsp), 5, 180, 56);
  }
}

bool TfrmPreInsp::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == pnlGrid_ && evento->type() == QEvent::Resize) {
    stgItens_->setGeometry(kBordaPreInsp, kBordaPreInsp, std::max(0, pnlGrid_->width() - 2 * kBordaPreInsp),
                           std::max(0, pnlGrid_->height() - 2 * kBordaPreInsp));
    // The width available to a text has changed with the grid, so all rows are shortened again.
    EncurtaTextos();
  }
  // The event is only observed; false lets the panel handle it as usual.
  return false;
}

void TfrmPreInsp::EncurtaTextos() {
  const int coluna = std::max(0, stgItens_->width() - 30);
  stgItens_->setColumnWidth(0, coluna);
  const QFontMetrics medida(lblAux_->font());
  const auto mede = [&medida](std::string_view texto) {
    return medida.horizontalAdvance(QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())));
  };
  for (int linha = 0; linha < stgItens_->rowCount(); ++linha) {
    // Starts from the full text in lista_ and not from the cell's, so a wider window brings back
    // words cut earlier.
    const std::string& texto = lista_.Itens[static_cast<size_t>(linha)].Descricao;
    stgItens_->item(linha, 0)->setText(QString::fromStdString(services::checklist::TextoEncurtado(texto, coluna, mede)));
  }
}

void TfrmPreInsp::MostraAtual() {
  const int linha = stgItens_->currentRow();
  // The row is -1 when no cell is current; the description and the button then keep what they
  // show.
  if (linha < 0 || linha >= static_cast<int>(lista_.Itens.size())) return;
  const services::checklist::TItens& item = lista_.Itens[static_cast<size_t>(linha)];
  memDesc_->setPlainText(QString::fromStdString(item.Descricao));
  advSelecionar_->setIcon(FiguraMarca(item.Selecionado));
  advSelecionar_->setProperty("marcado", item.Selecionado);
}

void TfrmPreInsp::AlternaAtual() {
  const int linha = stgItens_->currentRow();
  if (linha < 0 || linha >= static_cast<int>(lista_.Itens.size())) return;
  services::checklist::TItens& item = lista_.Itens[static_cast<size_t>(linha)];
  // lista_ is changed first because it is what gets saved. The copy in the grid follows for the
  // row's colour, and MostraAtual() comes last because it draws the button from lista_.
  item.Selecionado = !item.Selecionado;
  stgItens_->item(linha, 0)->setData(kRoleMarcado, item.Selecionado);
  stgItens_->viewport()->update();
  MostraAtual();
}

void TfrmPreInsp::Proximo() {
  const std::string arquivo = paths::Resolve(arquivoResp_);
  // If the answers cannot be written, the window stays open with its ticks, so the operator can
  // try again or cancel. Items left unticked do not hold back the saving.
  if (!services::checklist::GravaChecklist(arquivo, lista_)) {
    mostraAviso_("Não foi possível gravar as respostas em " + arquivo);
    return;
  }
  done(1);
}

uint32_t ExecutaChecklist(QWidget* dono, const std::string& xml, const std::string& iniResp) {
  TfrmPreInsp janela(dono);
  // Done before CarregaInsp(), which returns only when the window has been closed.
  AjustaAoRetanguloTrabalho(janela);
  return janela.CarregaInsp(xml, iniResp);
}

}  // namespace fumetra::ui

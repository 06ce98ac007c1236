/*
 * Shows one quantity as a digital value or as a graph, with its title and limits. In SetValue the
 * display takes the value first, and the graph and the colour are then fed from what the display
 * holds. Changes of title, limits, extra text or view set visibility first and then call
 * Reorganiza, which measures the labels and places the children. Limits must be set before the
 * value they are to colour.
 */
#include "panels/frm_param.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "layout/aplica_cores.h"
#include "layout/layout.h"
#include "numbers/number_format.h"
#include "panels/display_digital.h"
#include "panels/geometria_painel.h"
#include "panels/grafico_param.h"
#include "panels/regras_painel.h"
#include "runtime/runtime.h"
#include "widgets/smooth_panel.h"

namespace fumetra::ui {
namespace {

constexpr int kIntervaloPisca = 450;
const QString kAreaParametros = QStringLiteral("pnlParams");

QColor CorParam(uint32_t corWindows) { return CorQt(static_cast<int32_t>(corWindows)); }

void PintaTextoParam(QLabel& label, const QColor& cor) {
  QPalette paleta = label.palette();
  paleta.setColor(QPalette::WindowText, cor);
  label.setPalette(paleta);
}

QLabel* NovoLabel(QWidget* pai, const QString& nome) {
  auto* label = new QLabel(pai);
  label->setObjectName(nome);
  return label;
}

}  // namespace

// Builds the children first, because SetParam already runs Reorganiza, which touches them. With a
// null `pai` the panel is built but stays undocked, as Mostra then returns at once.
TfrmParam::TfrmParam(const QString& nome, QWidget* pai)
    : QWidget(pai, Qt::FramelessWindowHint), pai_(pai), proporcaoDigital_(services::kProporcaoDigital) {
  setObjectName(nome);
  AplicaCorJanela(*this, 0);

  pnlFundo_ = new QWidget(this);
  pnlFundo_->setObjectName(QStringLiteral("pnlFundo"));
  AplicaCorJanela(*pnlFundo_, static_cast<int32_t>(services::kCorFundoDisplay));
  ssaDigital_ = new TDisplayDigital(pnlFundo_);
  chart1_ = new TGraficoParam(pnlFundo_);
  chart1_->hide();

  pnlTitulo_ = new QWidget(this);
  pnlTitulo_->setObjectName(QStringLiteral("pnlTitulo"));
  pnlTituloSuave_ = new TSmoothPanel(pnlTitulo_, QStringLiteral("pnlTitulo_"));
  pnlTituloSuave_->setCursor(Qt::PointingHandCursor);
  // Colours the strip before the two labels are painted, since they take their colour from its
  // CoresPainel().
  AplicaCorPainel(TLayout::GI().JanelaParam(), *pnlTituloSuave_);
  lblTitulo_ = NovoLabel(pnlTituloSuave_, QStringLiteral("lblTitulo"));
  lblExtra_ = NovoLabel(pnlTituloSuave_, QStringLiteral("lblExtra"));
  lblExtra_->hide();
  PintaTextoParam(*lblTitulo_, pnlTituloSuave_->CoresPainel().fonte);
  PintaTextoParam(*lblExtra_, pnlTituloSuave_->CoresPainel().fonte);

  pnlFaixa_ = new QWidget(this);
  pnlFaixa_->setObjectName(QStringLiteral("pnlFaixa"));
  pnlLimites_ = new TSmoothPanel(pnlFaixa_, QStringLiteral("pnlLimites"));
  TSmoothPanel::Cores coresLimites;
  coresLimites.fill = coresLimites.fillTo = coresLimites.mirror = coresLimites.mirrorTo = QColor(45, 45, 45);
  pnlLimites_->SetCores(coresLimites);
  lblMin_ = NovoLabel(pnlLimites_, QStringLiteral("lblMin"));
  lblMax_ = NovoLabel(pnlLimites_, QStringLiteral("lblMax"));
  PintaTextoParam(*lblMin_, Qt::lightGray);
  PintaTextoParam(*lblMax_, Qt::lightGray);
  pnlFaixa_->hide();

  tmrPisca_ = new QTimer(this);
  tmrPisca_->setObjectName(QStringLiteral("tmrPisca"));
  tmrPisca_->setInterval(kIntervaloPisca);
  connect(tmrPisca_, &QTimer::timeout, this, &TfrmParam::TickPisca);

  for (QWidget* alvo : std::initializer_list<QWidget*>{ssaDigital_, pnlTituloSuave_, lblTitulo_, lblExtra_}) {
    alvo->installEventFilter(this);
  }
  connect(chart1_, &TGraficoParam::clicado, this, [this] { MostraGrafico(false); });

  // Only the test window's parameter area offers the graph.
  naAreaParametros_ = pai && pai->objectName() == kAreaParametros;
  displayClicavel_ = naAreaParametros_;
  SetParam(QString(), QString(), 0, 0);
  Mostra(true);
}

TfrmParam::~TfrmParam() = default;

// The strip's visibility is set before SetFaixa, whose Reorganiza reads it to work out the
// geometry. The value already on display is formatted again with the new decimals.
void TfrmParam::SetParam(const QString& titulo, const QString& formato, double limiteInf, double limiteSup) {
  lblTitulo_->setText(titulo);
  ssaDigital_->SetCasasDecimais(services::CasasDecimais(formato.toStdString()));
  pnlTitulo_->setVisible(!titulo.isEmpty());
  SetFaixa(limiteInf, limiteSup);
}

// Both labels and the strip that holds them follow one flag from TextosDosLimites. The digits keep
// their colour until the next SetValue.
void TfrmParam::SetFaixa(double limiteInf, double limiteSup) {
  limiteInf_ = limiteInf;
  limiteSup_ = limiteSup;
  const services::TextosLimites textos = services::TextosDosLimites(limiteInf, limiteSup);
  lblMin_->setText(QString::fromStdString(textos.minimo));
  lblMax_->setText(QString::fromStdString(textos.maximo));
  lblMin_->setVisible(textos.visiveis);
  lblMax_->setVisible(textos.visiveis);
  pnlFaixa_->setVisible(textos.visiveis);
  Reorganiza();
}

// A non-finite value reaches the graph and the colour choice as 0, because both read it back from
// the display. The graph's text gets the same decimals as the digits.
void TfrmParam::SetValue(double valor) {
  ssaDigital_->SetValor(valor);
  const std::string texto = numbers::FormatFixed(ssaDigital_->Valor(), ssaDigital_->CasasDecimais());
  chart1_->Adiciona(ssaDigital_->Valor(), QString::fromStdString(texto));
  const QColor cor = CorParam(services::CorDoValor(ssaDigital_->Valor(), limiteInf_, limiteSup_));
  ssaDigital_->SetCorSegmentos(cor);
  chart1_->SetCor(cor);
  // The test window stays responsive while a plug-in feeds its panels; nothing touches this panel
  // after the events ran (one of them may close the window that holds it).
  runtime::Current().Pump();
}

// Sets the display directly: SetValue would add a 0 to the graph, colour the digits by the limits
// and let events run.
void TfrmParam::Clear() {
  ssaDigital_->SetValor(0);
  chart1_->Limpa();
  ssaDigital_->SetCorSegmentos(CorParam(services::kCorCinza));
  SetPisca(false);
}

// Stopping shows the title whichever phase the blinking was in, so it cannot stay hidden.
void TfrmParam::SetPisca(bool pisca) {
  pisca_ = pisca;
  lblTitulo_->setVisible(!pisca);
  if (pisca) {
    tmrPisca_->start();
  } else {
    tmrPisca_->stop();
  }
}

void TfrmParam::TickPisca() {
  tagPisca_ = tagPisca_ == 0 ? 1 : 0;
  lblTitulo_->setVisible(tagPisca_ == 0);
  if (!pisca_) tmrPisca_->stop();
}

// An empty text hides the label, and that before Reorganiza, which counts a hidden extra text as 0
// pixels wide.
void TfrmParam::SetExtra(const QString& texto) {
  lblExtra_->setText(texto);
  lblExtra_->setVisible(!texto.isEmpty());
  Reorganiza();
}

QString TfrmParam::Extra() const { return lblExtra_->text(); }

// pai_ becomes null when the parent control is destroyed, and a call to show then changes nothing.
// While undocked the panel has no Qt parent to delete it, so whoever holds it must.
void TfrmParam::Mostra(bool visivel) {
  if (visivel) {
    if (!pai_) return;  // nowhere to dock
    // setParent hides the widget, so show() has to come after it.
    if (parentWidget() != pai_) setParent(pai_, windowFlags());
    visivel_ = true;
    show();
  } else {
    hide();
    if (parentWidget()) setParent(nullptr, windowFlags());
    visivel_ = false;
  }
}

QString TfrmParam::Descricao() const { return lblTitulo_->text(); }

double TfrmParam::Valor() const { return ssaDigital_->Valor(); }

void TfrmParam::SetProporcaoDigital(double proporcao) {
  if (proporcao > 0) proporcaoDigital_ = proporcao;
  Reorganiza();
}

void TfrmParam::SetAuto(bool automatico) {
  auto_ = automatico;
  Reorganiza();
}

bool TfrmParam::MostrandoGrafico() const { return !chart1_->isHidden(); }

// Display and graph share pnlFundo_, and just one of them is shown. The swap comes before
// Reorganiza, which reads the display's state for the geometry.
void TfrmParam::MostraGrafico(bool grafico) {
  if (grafico) {
    ssaDigital_->hide();
    ssaDigital_->lower();
    chart1_->show();
    chart1_->raise();
  } else {
    ssaDigital_->show();
    ssaDigital_->raise();
    chart1_->lower();
    chart1_->hide();
  }
  Reorganiza();
}

// Presses on the four watched widgets are consumed here even when no action follows. Otherwise a
// press on the extra text would go on to its parent, the title strip, and run onFull_ as well.
bool TfrmParam::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::MouseButtonPress) return QWidget::eventFilter(objeto, evento);
  if (objeto == ssaDigital_) {
    if (displayClicavel_) MostraGrafico(true);
    return true;
  }
  if (objeto == lblExtra_) {
    if (onClickExtra_) onClickExtra_(*this);
    return true;
  }
  if (objeto == lblTitulo_ || objeto == pnlTituloSuave_) {
    if (onFull_) onFull_(*this);
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}

void TfrmParam::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Reorganiza();
}

// Works in a fixed order: fonts from the panel's width, label sizes from the fonts, then the
// geometry from the label sizes. Measured before adjustSize, a label would still give the size of
// its old font or text.
void TfrmParam::Reorganiza() {
  // The resize at the end can raise a resizeEvent that leads back here; the flag stops that nested
  // call.
  if (reorganizando_) return;
  reorganizando_ = true;
  // QFont takes only point sizes above 0, hence the lower bound of 1.
  const int tamanhoTitulo = std::max(1, services::TamanhoFonteTitulo(width()));
  const int tamanhoLimites = std::max(1, services::TamanhoFonteLimites(tamanhoTitulo));
  QFont fonteTitulo = lblTitulo_->font();
  fonteTitulo.setPointSize(tamanhoTitulo);
  lblTitulo_->setFont(fonteTitulo);
  lblExtra_->setFont(fonteTitulo);
  QFont fonteLimites = lblMin_->font();
  fonteLimites.setPointSize(tamanhoLimites);
  lblMin_->setFont(fonteLimites);
  lblMax_->setFont(fonteLimites);
  lblTitulo_->adjustSize();
  lblExtra_->adjustSize();
  lblMin_->adjustSize();
  lblMax_->adjustSize();

  services::EntradaGeometria e;
  e.largura = width();
  e.altura = height();
  // isHidden rather than isVisible: while the panel itself is not on screen isVisible is false for
  // its children, and the geometry would come out without title and limits.
  e.tituloVisivel = !pnlTitulo_->isHidden();
  e.alturaLabelTitulo = lblTitulo_->height();
  e.larguraLabelExtra = lblExtra_->isHidden() ? 0 : lblExtra_->width();
  e.faixaVisivel = !pnlFaixa_->isHidden();
  e.alturaLabelLimite = lblMin_->height();
  e.larguraLabelMax = lblMax_->width();
  e.displayVisivel = !ssaDigital_->isHidden();
  e.automatico = auto_;
  e.proporcaoDigital = proporcaoDigital_;
  const services::GeometriaPainel g = services::CalculaGeometria(e);

  pnlTitulo_->setGeometry(g.titulo.esquerda, g.titulo.topo, g.titulo.largura, g.titulo.altura);
  pnlTituloSuave_->setGeometry(0, 0, g.titulo.largura, g.titulo.altura);
  lblTitulo_->move(5, 0);
  lblExtra_->move(g.esquerdaExtra, 0);
  pnlFundo_->setGeometry(g.fundo.esquerda, g.fundo.topo, g.fundo.largura, g.fundo.altura);
  ssaDigital_->setGeometry(g.display.esquerda, g.display.topo, g.display.largura, g.display.altura);
  chart1_->setGeometry(0, 0, g.fundo.largura, g.fundo.altura);
  pnlFaixa_->setGeometry(g.faixa.esquerda, g.faixa.topo, g.faixa.largura, g.faixa.altura);
  pnlLimites_->setGeometry(0, 0, g.faixa.largura, g.faixa.altura);
  lblMin_->move(5, 0);
  lblMax_->move(g.esquerdaMax, 0);
  // In automatic mode the content decides the height: at height 100 with alturaJanela 120 the
  // panel grows to 120. The width stays, so the fonts chosen from it still fit.
  if (auto_ && g.alturaJanela != height()) resize(width(), g.alturaJanela);
  reorganizando_ = false;
}

}  // namespace fumetra::ui

/*
 * Runs the result search window: it loads the results index into the grid's model at the first
 * showing, filters and sorts it, and opens, details or deletes the current test. The grid's
 * current row is the link between screen and record, so the actions begin with RegistroAtual().
 * Typing starts tmrPesquisa, and its tick asks debounce_ whether the last key is old enough before
 * the filter runs. indiceAberto_ gates the filter, the count, the column fitting and the actions;
 * a failed load clears it and empties the list.
 */
#include "busca/frm_busca_relatorios.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <stdexcept>
#include <unordered_map>

#include "busca/abertura_relatorio.h"
#include "busca/abertura_teste.h"
#include "busca/exclusao_cursor.h"
#include "busca/geometria_busca.h"
#include "busca/indice_busca.h"
#include "busca/textos_busca.h"
#include "config/conf_geral.h"
#include "dialogs/custom_msg.h"
#include "dialogs/mostra_mensagem.h"
#include "fs/file_io.h"
#include "integrity/record_ck.h"
#include "keyboard/frm_teclado.h"
#include "layout/aplica_cores.h"
#include "layout/estilo_estacao.h"
#include "log/log.h"
#include "messages/message_box_flags.h"
#include "paths/path_resolver.h"
#include "runtime/runtime.h"
#include "system/windows_version.h"
#include "text/encoding.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui::busca {
namespace {

using services::busca::kQtdCampos;
using services::busca::TCampoBusca;

constexpr int kAlturaLinhaBarra = 66;  // one row of the bar

// A function of the report that must be installed before the search can use it.
template <typename F>
const F& Exige(const F& funcao) {
  // Calling an empty std::function would throw bad_function_call; this exception carries a text
  // that ComTesteAtual() can put in front of the operator.
  if (!funcao) throw std::runtime_error("Relatório indisponível");
  return funcao;
}

// The checks of a stored test as the station makes them: the records' integrity codes on disk and
// the details read by the report.
class TVerificadorEstacao : public services::busca::TVerificadorTeste {
 public:
  bool VerificaCK(const std::string& arquivo, int64_t cod) override { return integrity::VerificaCK(arquivo, cod); }
  domain::TDetalhesTeste CarregaDetalhes(const std::string& pastaTeste, int64_t cod) override {
    // Looked up at each call, so a loader installed while the window is open is used from then on.
    return Exige(AberturaRelatorio().carregaDetalhes)(pastaTeste, cod);
  }
};

// Text widths in the grid's font as the sum of their characters' advances, each character
// measured once: a filter over thousands of records then measures a few dozen characters, not
// every text (kerning is within the columns' margin).
class TMedidorCache {
 public:
  // -1 marks a character not measured yet; 0 could not, as it is a possible advance.
  explicit TMedidorCache(const QFont& fonte) : metricas_(fonte) { latin1_.fill(-1); }
  // With A 8 and B 7 pixels wide, "AABA" gives 8 + 8 + 7 + 8 = 31 from only two measurements.
  int operator()(std::string_view texto) {
    int largura = 0;
    // The loop has no step of its own: it ends because NextCodePoint() moves pos past the
    // character it returns.
    size_t pos = 0;
    while (pos < texto.size()) largura += Avanco(text::NextCodePoint(texto, pos));
    return largura;
  }

 private:
  int Avanco(char32_t c) {
    if (c < latin1_.size()) {
      if (latin1_[c] < 0) latin1_[c] = Mede(c);
      return latin1_[c];
    }
    // try_emplace leaves an existing entry alone, so novo is true only the first time c is seen,
    // and the 0 is then replaced at once.
    auto [it, novo] = outros_.try_emplace(c, 0);
    if (novo) it->second = Mede(c);
    return it->second;
  }
  int Mede(char32_t c) const { return metricas_.horizontalAdvance(QString::fromUcs4(&c, 1)); }

  QFontMetrics metricas_;
  std::array<int, 256> latin1_;
  std::unordered_map<char32_t, int> outros_;
};

TSmoothButton* NovoBotao(QWidget* pai, const char* nome) {
  auto* botao = new TSmoothButton({}, pai, QString::fromLatin1(nome));
  // Tapping a button leaves the keyboard focus where it was, in the grid or the search field.
  botao->setFocusPolicy(Qt::NoFocus);
  return botao;
}

QRect Rect(const services::TRetangulo& r) { return {r.left, r.top, r.width, r.height}; }

}  // namespace

// Builds and translates the widgets but reads no index: that waits for the first showEvent(), and
// until then the grid is empty and indiceAberto_ false.
TfrmBuscaRelatorios::TfrmBuscaRelatorios(QWidget* parent)
    : TJanelaSecundaria(parent, QStringLiteral("frmBuscaRelatorios"), {true, 66}),
      silTradutor(services::busca::CatalogoBusca()) {
  modelo_ = new TModeloResultados(this);

  dbgResultados = new QTableView(&pnlControle());
  dbgResultados->setObjectName(QStringLiteral("dbgResultados"));
  dbgResultados->setModel(modelo_);
  dbgResultados->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgResultados->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgResultados->verticalHeader()->hide();
  // A row is touched: a finger's height besides the grid line each row gives up.
  dbgResultados->verticalHeader()->setDefaultSectionSize(kAlturaToque + 1);
  dbgResultados->horizontalHeader()->setSectionsClickable(true);
  dbgResultados->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  dbgResultados->horizontalHeader()->setHighlightSections(false);
  dbgResultados->setContextMenuPolicy(Qt::CustomContextMenu);
  // Lets eventFilter() see Enter before the table view handles the key.
  dbgResultados->installEventFilter(this);
  // The header has sections to size only because the model, which supplies the columns, was set
  // above.
  for (size_t i = 0; i < kQtdCampos; ++i) {
    dbgResultados->horizontalHeader()->resizeSection(int(i), services::busca::kLargurasIniciais[i]);
  }
  connect(dbgResultados->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenaColuna(c); });
  connect(dbgResultados, &QTableView::doubleClicked, this, [this] { AbreResultado(); });

  pmnResultados = new QMenu(this);
  pmnResultados->setObjectName(QStringLiteral("pmnResultados"));
  QAction* detalhes = pmnResultados->addAction(QString());
  detalhes->setObjectName(QStringLiteral("mnuDetalhes"));
  connect(detalhes, &QAction::triggered, this, [this] { MostraDetalhes(); });
  // For a scroll area the requested point is in viewport coordinates, so the viewport has to map
  // it to the screen.
  connect(dbgResultados, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { pmnResultados->popup(dbgResultados->viewport()->mapToGlobal(p)); });

  lblQtdRes = new QLabel(&pnlControle());
  lblQtdRes->setObjectName(QStringLiteral("lblQtdRes"));

  QWidget* barra = pnlBarra();
  lblPesquisar = new QLabel(barra);
  lblPesquisar->setObjectName(QStringLiteral("lblPesquisar"));
  ledPesquisar = new QLineEdit(barra);
  ledPesquisar->setObjectName(QStringLiteral("ledPesquisar"));
  ledPesquisar->installEventFilter(this);
  // Starting a running timer begins its interval again, so each change pushes the filter back. The
  // signal also covers changes made without a key press, such as a paste with the mouse.
  connect(ledPesquisar, &QLineEdit::textChanged, this, [this] { tmrPesquisa.start(); });

  adbExcluir = NovoBotao(barra, "adbExcluir");
  adbExcluir->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  adbVisualizar = NovoBotao(barra, "adbVisualizar");
  adbFechar = NovoBotao(barra, "adbFechar");
  connect(adbExcluir, &QPushButton::clicked, this, [this] { Exclui(); });
  connect(adbVisualizar, &QPushButton::clicked, this, [this] { AbreResultado(); });
  // Ends the dialog with 2, which is neither QDialog::Rejected (0) nor QDialog::Accepted (1).
  connect(adbFechar, &QPushButton::clicked, this, [this] { done(2); });

  tmrPesquisa.setObjectName(QStringLiteral("tmrPesquisa"));
  tmrPesquisa.setInterval(services::busca::kIntervaloPesquisaMs);
  connect(&tmrPesquisa, &QTimer::timeout, this, [this] { tmrPesquisaTimer(); });

  // Without this the grid would redraw while a filter is applied.
  vOtimizarBusca = system::NumeroVersaoWindows() > 60;

  silTradutor.SetOnIdiomaAlterado([this] { Traduz(); });
  // Comes after all widgets are made, since it writes to the labels, the buttons, the menu's
  // action and the model.
  Traduz();
  AplicaLayout();
  // The count and the search field's caption stand on the panels: they read in the panels' text colour.
  AplicaCorTexto(*lblQtdRes, pnlControle().CoresPainel().fonte);
  AplicaCorTexto(*lblPesquisar, pnlBarra()->CoresPainel().fonte);
}

TfrmBuscaRelatorios::~TfrmBuscaRelatorios() = default;

void TfrmBuscaRelatorios::Traduz() {
  const auto texto = [this](std::string_view chave) {
    return QString::fromStdString(services::TraduzTexto(&silTradutor, chave));
  };
  setWindowTitle(texto("frmBuscaRelatorios"));
  lblPesquisar->setText(texto("ledPesquisar"));
  adbVisualizar->setText(texto("adbVisualizar"));
  adbFechar->setText(texto("adbFechar"));
  // front() is mnuDetalhes, the menu's only action; an action put before it would receive this
  // caption instead.
  pmnResultados->actions().front()->setText(texto("mnuDetalhes"));
  std::array<std::string, kQtdCampos> titulos;
  for (size_t i = 0; i < kQtdCampos; ++i) {
    titulos[i] = services::TraduzTexto(&silTradutor, services::busca::kChavesTitulos[i]);
  }
  modelo_->SetTitulos(titulos);
  // The count is built from a translated text too, so a language change has to write it again.
  MostraQuantidade();
}

void TfrmBuscaRelatorios::showEvent(QShowEvent* event) {
  TJanelaSecundaria::showEvent(event);
  Reposiciona();  // the grid fills the window above the bar, not the centre of the whole window
  if (!primeiraExibicao_) return;
  // Cleared before the load, so that a show event arriving while AbreIndice() is still at work
  // does not start a second one.
  primeiraExibicao_ = false;
  AbreIndice();
}

void TfrmBuscaRelatorios::AbreIndice() {
  const std::string arquivo = services::busca::ArquivoIndice(config::TConfGeral::GI().DirResultados());
  // No index file is not treated as an error: the grid stays empty, the count blank and
  // indiceAberto_ false, with no warning.
  if (!fs::FileExists(paths::Resolve(arquivo))) return;
  CarregaRegistros();
  if (!indiceAberto_) return;
  // The cursor starts on the highest code.
  if (!modelo_->Resultados().Vazia()) SelecionaLinha(modelo_->Resultados().Quantidade() - 1);
}

// Replaces the model's content with the index on disk, at opening and again after a deletion.
// indiceAberto_ becomes true only once both the reading and the model's load have succeeded.
void TfrmBuscaRelatorios::CarregaRegistros() {
  const std::string arquivo = services::busca::ArquivoIndice(config::TConfGeral::GI().DirResultados());
  try {
    modelo_->Carrega(services::busca::CarregaIndice(arquivo));
    indiceAberto_ = true;
  } catch (const std::exception& erro) {
    Registra("AbreIndice", erro.what());
    // Old records must not stay on screen after a failed read, where they could still be opened or
    // deleted. List and flag are both settled before the warning appears, so events handled
    // meanwhile find a closed, empty index.
    modelo_->Carrega({});
    indiceAberto_ = false;
    // An empty list would read as "no tests": the operator is told the index cannot be read.
    MostraAviso(services::TraduzTexto(&silTradutor, "strIndiceIlegivel") + "\r" + erro.what());
  }
  AposAbertura();
}

// Shared end of a load and of a filter, which can both change how many records are listed. Sorting
// skips it because the same records stay listed.
void TfrmBuscaRelatorios::AposAbertura() {
  AjustaColunas();
  MostraQuantidade();
}

void TfrmBuscaRelatorios::MostraQuantidade() {
  if (!indiceAberto_) {
    // Blank and not zero: without an open index the number of tests is unknown.
    lblQtdRes->clear();
    return;
  }
  // The same formatting function puts the number into this text and the test's code into the
  // question asked by Exclui().
  lblQtdRes->setText(QString::fromStdString(services::busca::FormataConfirmacao(
      services::TraduzTexto(&silTradutor, "lblQtdRes"), int64_t(modelo_->Resultados().Quantidade()))));
}

// Uses the repeating timer as a single shot: each tick stops it, and it starts again only while
// debounce_ finds the last key too recent. Key times in eventFilter() and the check here both come
// from TickMs() of the runtime, so they are compared on one clock.
void TfrmBuscaRelatorios::tmrPesquisaTimer() {
  tmrPesquisa.stop();
  if (!debounce_.Verifica(runtime::Current().TickMs())) {
    tmrPesquisa.start();
    return;
  }
  AplicaFiltro();
}

void TfrmBuscaRelatorios::AplicaFiltro() {
  if (!indiceAberto_) return;
  // Holds back painting until the rows, the column widths and the cursor have all been set, so no
  // half-finished state is drawn.
  if (vOtimizarBusca) dbgResultados->setUpdatesEnabled(false);
  modelo_->AplicaFiltro(ledPesquisar->text().toStdString());
  AposAbertura();
  // The model's reset has dropped the current index, so the cursor is set again: on the first hit,
  // or nowhere when nothing matches.
  SelecionaLinha(modelo_->Resultados().Vazia() ? std::nullopt : std::optional<size_t>(0));
  // Turning updates on again also makes Qt schedule the repaint that was held back.
  if (vOtimizarBusca) dbgResultados->setUpdatesEnabled(true);
}

void TfrmBuscaRelatorios::OrdenaColuna(int coluna) {
  if (coluna < 0 || coluna >= int(kQtdCampos)) return;
  // The plain cast relies on the enum's values being the column numbers, from 0 to kQtdCampos - 1;
  // the model's data() relies on the same.
  const auto campo = static_cast<TCampoBusca>(coluna);
  vOrderBy = std::string(services::busca::NomeCampo(campo));
  const auto* atual = RegistroAtual();
  // The code is copied before sorting, because atual points into the results that Ordena()
  // rearranges and the reset clears the current index.
  const std::optional<int64_t> codAtual = atual ? std::optional<int64_t>(atual->cod) : std::nullopt;
  modelo_->Ordena(services::busca::OrdemDoTitulo(campo));
  // The cursor stays on its record.
  std::optional<size_t> linha;
  const auto& resultados = modelo_->Resultados();
  // Looks for the record's new row by its code; without a former record the condition is false at
  // once. If codes 5, 7, 9 become 9, 7, 5 with the cursor on 9, the cursor goes from row 2 to row
  // 0.
  for (size_t i = 0; codAtual && i < resultados.Quantidade(); ++i) {
    if (resultados.Registro(i).cod == *codAtual) {
      linha = i;
      break;
    }
  }
  if (!linha && !resultados.Vazia()) linha = 0;
  SelecionaLinha(linha);
}

// An empty or out-of-range row clears the cursor, after which RegistroAtual() gives null and the
// actions do nothing. Callers may therefore pass a row without checking it against the list.
void TfrmBuscaRelatorios::SelecionaLinha(std::optional<size_t> linha) {
  if (!linha || *linha >= modelo_->Resultados().Quantidade()) {
    dbgResultados->setCurrentIndex({});
    return;
  }
  const QModelIndex indice = modelo_->index(int(*linha), 0);
  dbgResultados->setCurrentIndex(indice);
  dbgResultados->selectRow(int(*linha));
  dbgResultados->scrollTo(indice);
}

// The pointer leads into the model's results and holds only until the next load, filter or sort;
// copy what is needed beyond that.
const services::busca::TRegistroIndice* TfrmBuscaRelatorios::RegistroAtual() const {
  const QModelIndex atual = dbgResultados->currentIndex();
  if (!atual.isValid() || size_t(atual.row()) >= modelo_->Resultados().Quantidade()) return nullptr;
  return &modelo_->Resultados().Registro(size_t(atual.row()));
}

// Empty when there is no current record or no folder can be formed from it. ComTesteAtual() rules
// out the first case beforehand and so reports an empty result as an invalid test date.
std::optional<std::string> TfrmBuscaRelatorios::PastaAtual() const {
  const auto* registro = RegistroAtual();
  if (!registro) return std::nullopt;
  return services::busca::GetDirTesteBusca(config::TConfGeral::GI().DirResultados(), *registro);
}

void TfrmBuscaRelatorios::AjustaColunas() {
  const auto& resultados = modelo_->Resultados();
  // With no records to measure, the columns keep the widths they have.
  if (!indiceAberto_ || resultados.Vazia()) return;
  QHeaderView* cabecalho = dbgResultados->horizontalHeader();
  QFont fonteTitulo = cabecalho->font();
  // The titles are measured below in the grid's font, so the header takes the same point size for
  // the measured widths to suit it.
  fonteTitulo.setPointSize(dbgResultados->font().pointSize());
  cabecalho->setFont(fonteTitulo);

  // Made anew at each call, because Reposiciona() changes the grid's font with the window's size
  // and old advances would no longer hold. It is declared before medida, whose function refers to
  // it.
  TMedidorCache medidor(dbgResultados->font());
  services::busca::TMedidaColunas medida(modelo_->Titulos(), [&medidor](std::string_view t) { return medidor(t); });
  resultados.ParaCada([&medida](const services::busca::TRegistroIndice& r) { medida.Adiciona(r); });

  services::busca::TLargurasColunas atuais;
  for (size_t i = 0; i < kQtdCampos; ++i) atuais[i] = cabecalho->sectionSize(int(i));
  // Twice the style's scroll bar width plus 3: a 17-pixel bar gives 17 * 2 + 3 = 37.
  const int rolagem = style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 2 + 3;
  const auto novas = services::busca::AjustaColunas(atuais, medida.Larguras(), dbgResultados->width(), rolagem);
  for (size_t i = 0; i < kQtdCampos; ++i) cabecalho->resizeSection(int(i), novas[i]);
}

void TfrmBuscaRelatorios::resizeEvent(QResizeEvent* event) {
  TJanelaSecundaria::resizeEvent(event);
  // Goes before AjustaColunas(), which reads the grid's width and font that are set here.
  Reposiciona();
  AjustaColunas();
}

void TfrmBuscaRelatorios::Reposiciona() {
  const auto barra = services::busca::GeometriaBarra(width(), height());
  SetAlturaBarra(barra.alturaBarra);
  adbVisualizar->setGeometry(Rect(barra.visualizar));
  adbFechar->setGeometry(Rect(barra.fechar));
  adbExcluir->setGeometry(Rect(barra.excluir));
  // The leftmost of the three buttons, wherever the geometry puts them, is the limit for the
  // search field.
  const int esquerdaBotoes = std::min({barra.visualizar.left, barra.fechar.left, barra.excluir.left});
  // The caption beside the field, both as high as a touch target, in the bar's first row.
  const int rotulo = QFontMetrics(lblPesquisar->font()).horizontalAdvance(lblPesquisar->text()) + 10;
  const int topoCampo = (kAlturaLinhaBarra - kAlturaToque) / 2;
  lblPesquisar->setGeometry(10, topoCampo, rotulo, kAlturaToque);
  // The field ends 10 pixels before the leftmost button. With that button at 600 and a caption 90
  // wide, it starts at 100 and is 600 - 20 - 90 = 490 wide, ending at 590. In a very narrow window
  // the width stops at 0.
  ledPesquisar->setGeometry(10 + rotulo, topoCampo, std::max(esquerdaBotoes - 20 - rotulo, 0), kAlturaToque);

  QFont fonte = dbgResultados->font();
  fonte.setPointSize(services::busca::TamanhoFonteGrade(width(), height()));
  dbgResultados->setFont(fonte);

  const int alturaControle = std::max(height() - barra.alturaBarra, 0);
  pnlControle().setGeometry(0, 0, width(), alturaControle);
  // The count reads like the grid: the same text size, a line of its own under the grid.
  QFont fonteQtd = fonte;
  fonteQtd.setBold(true);
  lblQtdRes->setFont(fonteQtd);
  const int alturaRotulo = QFontMetrics(fonteQtd).height() + 6;
  // In a panel 600 high with a count line of 26, the grid is 564 high and runs from 5 to 569; the
  // count starts at 571 and ends at 597, inside the panel.
  dbgResultados->setGeometry(5, 5, std::max(width() - 10, 0), std::max(alturaControle - alturaRotulo - 10, 0));
  lblQtdRes->setGeometry(5, alturaControle - alturaRotulo - 3, std::max(width() - 10, 0), alturaRotulo);
}

bool TfrmBuscaRelatorios::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == ledPesquisar) {
    // Only notes the time; the event goes on to the field, which still receives the key.
    if (evento->type() == QEvent::KeyPress) debounce_.TeclaPressionada(runtime::Current().TickMs());
    if (evento->type() == QEvent::MouseButtonRelease) {
      // Where FrmTeclado() gives null, touching the field simply opens no on-screen keyboard.
      if (TfrmTeclado* teclado = FrmTeclado()) teclado->Open(ledPesquisar);
    }
  } else if (objeto == dbgResultados && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Key_Return is the main key and Key_Enter the one on the number pad. Returning true ends the
    // event here, so the same press cannot also act on the grid or the window.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      AbreResultado();
      return true;
    }
  }
  return TJanelaSecundaria::eventFilter(objeto, evento);
}

void TfrmBuscaRelatorios::ComTesteAtual(const std::string& passo,
                                        const std::function<void(const std::string&, int64_t)>& acao) {
  const auto* registro = RegistroAtual();
  // Pressing a button with no open index or no current row does nothing, without a message.
  if (!indiceAberto_ || !registro) return;
  try {
    const std::optional<std::string> pasta = PastaAtual();
    if (!pasta) throw std::runtime_error("Data do teste inválida: " + registro->data);
    // Called inside the try block, so a std::exception from the action, Exige()'s included, ends
    // in the log and in a warning instead of leaving a Qt slot.
    acao(*pasta, registro->cod);
  } catch (const std::exception& erro) {
    Registra(passo, erro.what());
    MostraAviso(erro.what());
  }
}

void TfrmBuscaRelatorios::AbreResultado() {
  ComTesteAtual("AbreResultado", [this](const std::string& pasta, int64_t cod) {
    TVerificadorEstacao verificador;
    const auto verificacao = services::busca::VerificaTeste(verificador, pasta, cod);
    // A test that fails is logged with its folder and reported; the return leaves only the lambda,
    // the report is not opened and vDetalhes keeps its former content.
    if (!verificacao.valido) {
      Registra("AbreResultado", "corrompido: " + pasta);
      MostraMensagem(services::TraduzTexto(&silTradutor, "strRelCorrompido"), "", kMsgErro, &silTradutor,
                     services::kMbOk | services::kMbIconHand);
      return;
    }
    vDetalhes = verificacao.detalhes;
    // The report takes this window's own bounds and so appears exactly over the search.
    Exige(AberturaRelatorio().mostraRelatorio)(pasta, cod, geometry(), this);
  });
}

void TfrmBuscaRelatorios::MostraDetalhes() {
  ComTesteAtual("MostraDetalhes", [this](const std::string& pasta, int64_t cod) {
    TVerificadorEstacao verificador;
    vDetalhes = verificador.CarregaDetalhes(pasta, cod);
    Exige(AberturaRelatorio().mostraDetalhes)(vDetalhes, this);
  });
}

void TfrmBuscaRelatorios::Exclui() {
  const auto* registro = RegistroAtual();
  if (!indiceAberto_ || !registro) return;
  // Code, row, count and folder are all taken before anything changes: registro points into the
  // model, and after the reload the deleted record is no longer there to ask.
  const int64_t cod = registro->cod;
  const size_t linha = size_t(dbgResultados->currentIndex().row());
  const size_t qtdAntes = modelo_->Resultados().Quantidade();
  const std::optional<std::string> pasta = PastaAtual();

  const std::string pergunta =
      services::busca::FormataConfirmacao(services::TraduzTexto(&silTradutor, "strConfirmaExclusao"), cod);
  const uint32_t resposta = MostraMensagem(pergunta, "", kMsgConfirmacao, &silTradutor,
                                           services::kMbOkCancel | services::kMbIconQuestion);
  if (resposta != static_cast<uint32_t>(services::TBotaoMsg::OK)) return;

  const std::string arquivo = services::busca::ArquivoIndice(config::TConfGeral::GI().DirResultados());
  try {
    // The index is changed before the test's folder is touched, so an error here can still end the
    // whole deletion.
    services::busca::ExcluiDoIndice(arquivo, cod);
  } catch (const std::exception& erro) {
    // The index stays as it was: nothing was deleted.
    Registra("Exclui", erro.what());
    MostraAviso(erro.what());
    return;
  }
  Registra("Exclui", "cod " + std::to_string(cod));
  // A failure at this point is only logged, because the entry has already left the index. A record
  // without a folder skips the step.
  if (pasta && !services::busca::ArquivaGeral(*pasta)) Registra("Exclui", "geral.xml mantido: " + *pasta);

  // The reload resets the model and loses the cursor; painting waits until the new row is
  // selected.
  dbgResultados->setUpdatesEnabled(false);
  CarregaRegistros();
  // Works from the row and the count before the deletion. If the reload failed and the list is
  // empty, SelecionaLinha() just clears the cursor.
  SelecionaLinha(services::busca::LinhaAposExclusao(linha, qtdAntes));
  dbgResultados->setUpdatesEnabled(true);
}

void TfrmBuscaRelatorios::MostraAviso(const std::string& mensagem) {
  CustomMsgDlg(mensagem, services::TraduzTexto(&silTradutor, "strAviso"), true, TPosicaoMsg::CentroDesktop, true,
               nullptr, services::kMbOk | services::kMbIconExclamation);
}

void TfrmBuscaRelatorios::Registra(const std::string& passo, const std::string& detalhe) {
  // The class name is put before the step, so "Exclui" is logged as "TfrmBuscaRelatorios.Exclui".
  services::TLog::GetInstance().AdicionaLog({"TfrmBuscaRelatorios." + passo}, {detalhe});
}

}  // namespace fumetra::ui::busca

/*
 * Runs a modal window where the operator picks a file to open or names one to save within one of
 * the offered locations. local_ and pasta_ hold the current location and folder; folder changes go
 * through Entra, which checks the folder against the location's root and refills the list.
 * Confirma turns the selection or the typed name into escolhido_ and ends the dialog with 1,
 * cancelling ends it with 2, and EscolheArquivo hands the path out on 1.
 */
#include "arquivos/frm_arquivos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QStyle>
#include <filesystem>

#include "dialogs/mostra_mensagem.h"
#include "fs/file_io.h"
#include "keyboard/frm_teclado.h"
#include "layout/aplica_cores.h"
#include "layout/layout.h"
#include "messages/message_box_flags.h"

namespace fumetra::ui {
namespace {

using services::arquivos::TEntradaPasta;
namespace stdfs = std::filesystem;

constexpr int kLarguraArquivos = 720;
constexpr int kAlturaArquivos = 520;
constexpr int kBordaArquivos = 12;
constexpr int kTopoArquivos = 36;  // below the panel's caption
constexpr int kAlturaBotao = 50;
constexpr int kLarguraLocal = 170;
constexpr int kLarguraBarraArquivos = 150;
// The answer Confirma takes as consent to replace a file; any other answer keeps the window open.
constexpr int kIdOkArquivos = 1;

// Texts stand in the order Portuguese, English, Spanish. The catalogue is built once, at first
// use.
const services::TCatalogo& TextosArquivos() {
  static const services::TCatalogo catalogo{
      {"adbAbrir", {"&Abrir", "&Open", "&Abrir"}},
      {"adbSalvar", {"&Salvar", "&Save", "&Guardar"}},
      {"adbCancelar", {"&Cancelar", "&Cancel", "&Cancelar"}},
      {"adbAcima", {"Pasta &acima", "&Up a folder", "Carpeta &superior"}},
      {"lblNome", {"Nome do arquivo:", "File name:", "Nombre del archivo:"}},
      {"strEscolhaArquivo", {"Escolha um arquivo da lista.", "Choose a file from the list.",
                             "Elija un archivo de la lista."}},
      {"strNomeInvalido", {"Nome de arquivo inválido:", "Invalid file name:", "Nombre de archivo no válido:"}},
      {"strSubstitui", {"O arquivo já existe. Deseja substituí-lo?", "The file already exists. Replace it?",
                        "El archivo ya existe. ¿Desea reemplazarlo?"}},
  };
  return catalogo;
}

// The part of the path shown after the location's name: with root /media/usb, the folder
// /media/usb/a/b gives a/b and the root itself gives an empty text. The comparison is textual,
// after normalising both paths; links are not resolved.
std::string Relativo(const std::string& raiz, const std::string& pasta) {
  const std::string r = stdfs::path(raiz).lexically_normal().string();
  std::string p = stdfs::path(pasta).lexically_normal().string();
  if (p.rfind(r, 0) == 0) p = p.substr(r.size());
  while (!p.empty() && p.front() == '/') p.erase(p.begin());
  return p;
}

}  // namespace

std::vector<services::arquivos::TLocal> LocaisDaEstacao(const QString& rotulo, const std::string& pasta) {
  std::error_code erro;
  // The error_code form keeps a failed creation from throwing; the station's location is offered
  // all the same.
  stdfs::create_directories(pasta, erro);
  // The kernel's mount table supplies the removable media. When it cannot be opened, the search
  // runs on an empty text.
  QFile mounts(QStringLiteral("/proc/mounts"));
  std::string texto;
  if (mounts.open(QIODevice::ReadOnly)) texto = mounts.readAll().toStdString();
  return services::arquivos::LocaisArquivos({rotulo.toStdString(), pasta}, services::arquivos::MontagensRemoviveis(texto));
}

// The order matters: the widgets must exist before Traduz and AplicaLayout run, the layout
// measures a translated label, and EscolheLocal fills the folder label and the list.
TfrmArquivos::TfrmArquivos(QWidget* parent, TPedidoArquivo pedido)
    : TJanelaSecundaria(parent, QStringLiteral("frmArquivos"), {}),
      pedido_(std::move(pedido)),
      tradutor_(TextosArquivos()) {
  TSmoothPanel& painel = pnlControle();
  painel.resize(kLarguraArquivos, kAlturaArquivos);
  for (size_t i = 0; i < pedido_.locais.size(); ++i) {
    auto* botao = new TSmoothButton(QString::fromStdString(pedido_.locais[i].rotulo), &painel,
                                    QStringLiteral("adbLocal%1").arg(i + 1));
    botao->setAutoDefault(false);
    // The index is captured by value because the loop variable is gone by the time of the click.
    connect(botao, &QPushButton::clicked, this, [this, i] { EscolheLocal(i); });
    adbLocais_.push_back(botao);
  }
  lblPasta_ = new QLabel(&painel);
  lblPasta_->setObjectName(QStringLiteral("lblPasta"));
  lsbArquivos_ = new QListWidget(&painel);
  lsbArquivos_->setObjectName(QStringLiteral("lsbArquivos"));
  connect(lsbArquivos_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ItemTocado(item); });
  adbAcima_ = new TSmoothButton(QString(), &painel, QStringLiteral("adbAcima"));
  // The parent folder is worked out at the click, from the location and folder current then.
  connect(adbAcima_, &QPushButton::clicked, this, [this] { Entra(services::arquivos::PastaAcima(pedido_.locais[local_].raiz, pasta_)); });
  lblNome_ = new QLabel(&painel);
  lblNome_->setObjectName(QStringLiteral("lblNome"));
  ledNome_ = new QLineEdit(&painel);
  ledNome_->setObjectName(QStringLiteral("ledNome"));
  ledNome_->setText(QString::fromStdString(pedido_.nomeSugerido));
  // A line edit has no clicked signal, so eventFilter watches its mouse events to open the
  // on-screen keyboard.
  ledNome_->installEventFilter(this);
  const bool salvar = pedido_.modo == TPedidoArquivo::TModo::Salvar;
  lblNome_->setVisible(salvar);
  ledNome_->setVisible(salvar);

  adbOk_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("adbOk"));
  adbCancelar_ = new TSmoothButton(QString(), pnlBarra(), QStringLiteral("adbCancelar"));
  // Qt makes push buttons in a dialog auto-default, which would let Enter press one of them.
  for (TSmoothButton* botao : {adbAcima_, adbOk_, adbCancelar_}) botao->setAutoDefault(false);
  connect(adbOk_, &QPushButton::clicked, this, [this] { Confirma(); });
  connect(adbCancelar_, &QPushButton::clicked, this, [this] { done(2); });
  // The callback serves later language changes; the direct call after it sets the first texts.
  tradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
  Traduz();
  AplicaLayout();
  const QColor fonte = CorQt(TLayout::GI().Janelas().FontColor);
  for (QLabel* rotulo : {lblPasta_, lblNome_}) {
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, fonte);
    rotulo->setPalette(paleta);
  }
  if (!pedido_.locais.empty()) EscolheLocal(0);
}

void TfrmArquivos::Traduz() {
  const auto texto = [this](const char* chave) { return QString::fromStdString(services::TraduzTexto(&tradutor_, chave)); };
  pnlControle().SetCaption(pedido_.titulo);
  setWindowTitle(pedido_.titulo);
  adbAcima_->setText(texto("adbAcima"));
  lblNome_->setText(texto("lblNome"));
  adbOk_->setText(texto(pedido_.modo == TPedidoArquivo::TModo::Salvar ? "adbSalvar" : "adbAbrir"));
  adbCancelar_->setText(texto("adbCancelar"));
}

// Choosing a location goes to its root even when it is already the current one, so its button also
// leads back from a subfolder.
void TfrmArquivos::EscolheLocal(size_t indice) {
  if (indice >= pedido_.locais.size()) return;
  local_ = indice;
  // Colouring the whole row clears the previous choice without having to remember it.
  for (size_t i = 0; i < adbLocais_.size(); ++i) {
    const services::TBotao& cores = TLayout::GI().BotoesJanela();
    adbLocais_[i]->SetColor(CorQt(i == indice ? cores.ColorSelected : cores.ColorNotSelected));
  }
  Entra(pedido_.locais[indice].raiz);
}

void TfrmArquivos::Entra(const std::string& pasta) {
  const std::string& raiz = pedido_.locais[local_].raiz;
  // A folder that DentroDe does not accept is replaced by the root. pasta_ is settled first
  // because the label, the list and the Up button below are derived from it.
  pasta_ = services::arquivos::DentroDe(raiz, pasta) ? pasta : raiz;
  const std::string relativo = Relativo(raiz, pasta_);
  lblPasta_->setText(QString::fromStdString(pedido_.locais[local_].rotulo + (relativo.empty() ? "" : " / " + relativo)));
  lsbArquivos_->clear();
  const QIcon iconePasta = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon iconeArquivo = style()->standardIcon(QStyle::SP_FileIcon);
  for (const TEntradaPasta& e : services::arquivos::ListaPasta(pasta_, pedido_.extensoes)) {
    // Giving the list as parent inserts the item and hands over its ownership, so clear() above
    // deletes the items of the previous folder.
    auto* item = new QListWidgetItem(e.pasta ? iconePasta : iconeArquivo, QString::fromStdString(e.nome), lsbArquivos_);
    // The item's text is the bare name; this flag is how ItemTocado and Confirma tell a folder
    // from a file.
    item->setData(Qt::UserRole, e.pasta);
  }
  adbAcima_->setEnabled(stdfs::path(pasta_).lexically_normal() != stdfs::path(raiz).lexically_normal());
}

// A tapped folder is entered at once. A tapped file lends its name to the edit when saving; when
// opening, the tap just selects it and Confirma reads the selection.
void TfrmArquivos::ItemTocado(QListWidgetItem* item) {
  if (!item) return;
  // Copied before Entra is called, since refilling the list deletes the item.
  const std::string nome = item->text().toStdString();
  if (item->data(Qt::UserRole).toBool()) {
    Entra((stdfs::path(pasta_) / nome).string());
  } else if (pedido_.modo == TPedidoArquivo::TModo::Salvar) {
    ledNome_->setText(item->text());
  }
}

void TfrmArquivos::Confirma() {
  if (pedido_.modo == TPedidoArquivo::TModo::Abrir) {
    const QListWidgetItem* item = lsbArquivos_->currentItem();
    // A list can have a current item that is not selected, so both are checked; a folder does not
    // count as a choice.
    if (!item || !item->isSelected() || item->data(Qt::UserRole).toBool()) {
      Mensagem("strEscolhaArquivo", "", kMsgInfo, services::kMbOk);
      return;
    }
    escolhido_ = (stdfs::path(pasta_) / item->text().toStdString()).string();
    done(1);
    return;
  }
  // The first extension goes to the naming of the new file, while Entra filters the list by the
  // full set.
  const std::string extensao = pedido_.extensoes.empty() ? std::string() : pedido_.extensoes.front();
  const std::optional<std::string> nome = services::arquivos::NomeArquivoNovo(ledNome_->text().toStdString(), extensao);
  if (!nome) {
    // The typed text is repeated in the message and stays in the edit, so it can be corrected.
    Mensagem("strNomeInvalido", " " + ledNome_->text().toStdString(), kMsgErro, services::kMbOk);
    return;
  }
  const std::string caminho = (stdfs::path(pasta_) / *nome).string();
  // The question is asked only when the file exists; declining returns to the window with the name
  // kept.
  if (fs::FileExists(caminho) && Mensagem("strSubstitui", "", kMsgConfirmacao, services::kMbOkCancel) != kIdOkArquivos)
    return;
  escolhido_ = caminho;
  done(1);
}

uint32_t TfrmArquivos::Mensagem(const char* chave, const std::string& extra, int tipo, uint32_t flags) {
  return MostraMensagem(chave, extra, tipo, &tradutor_, flags);
}

// The filter observes without consuming: the release still reaches the base class, and without a
// keyboard window the click acts as usual.
bool TfrmArquivos::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == ledNome_ && evento->type() == QEvent::MouseButtonRelease) {
    if (TfrmTeclado* teclado = FrmTeclado()) teclado->Open(ledNome_);
  }
  return TJanelaSecundaria::eventFilter(objeto, evento);
}

// Rows are placed from the top down and the name row from the bottom up; the list takes the height
// left between them.
void TfrmArquivos::DispoeConteudo() {
  TSmoothPanel& painel = pnlControle();
  // The panel keeps its size on a wide screen and narrows on a portrait one.
  painel.resize(std::min(kLarguraArquivos, width() - 2 * kBordaArquivos),
                std::min(kAlturaArquivos, std::max(0, height() - 2 * kBordaArquivos)));
  // The bar's height is taken off first, so the panel is centred in the remaining height.
  painel.move((width() - painel.width()) / 2, (height() - (pnlBarra() ? pnlBarra()->height() : 0) - painel.height()) / 2);
  const int largura = painel.width() - 2 * kBordaArquivos;
  int y = kTopoArquivos;
  int x = kBordaArquivos;
  for (TSmoothButton* botao : adbLocais_) {
    botao->setGeometry(x, y, kLarguraLocal, kAlturaBotao);
    x += kLarguraLocal + kBordaArquivos / 2;
  }
  if (!adbLocais_.empty()) y += kAlturaBotao + kBordaArquivos / 2;
  lblPasta_->setGeometry(kBordaArquivos, y, largura - kLarguraLocal - kBordaArquivos, kAlturaBotao);
  adbAcima_->setGeometry(painel.width() - kBordaArquivos - kLarguraLocal, y, kLarguraLocal, kAlturaBotao);
  y += kAlturaBotao + kBordaArquivos / 2;
  const bool salvar = pedido_.modo == TPedidoArquivo::TModo::Salvar;
  const int rodape = salvar ? kAlturaBotao + kBordaArquivos : 0;
  // At the full height of 520 with location buttons, y is 36 + 56 + 56 = 148. The list gets 520 -
  // 148 - 12 = 360 when opening and 62 less, 298, when saving.
  lsbArquivos_->setGeometry(kBordaArquivos, y, largura, std::max(0, painel.height() - y - kBordaArquivos - rodape));
  if (salvar) {
    const int topo = painel.height() - kBordaArquivos - kAlturaBotao;
    // The label's width follows its translated text, and the edit takes the rest of the row.
    const int rotulo = QFontMetrics(lblNome_->font()).horizontalAdvance(lblNome_->text()) + kBordaArquivos;
    lblNome_->setGeometry(kBordaArquivos, topo, rotulo, kAlturaBotao);
    ledNome_->setGeometry(kBordaArquivos + rotulo, topo, largura - rotulo, kAlturaBotao);
  }
  if (TSmoothPanel* barra = pnlBarra()) {
    const int topo = (barra->height() - kAlturaBotao) / 2;
    adbCancelar_->setGeometry(barra->width() - kBordaArquivos - kLarguraBarraArquivos, topo, kLarguraBarraArquivos,
                              kAlturaBotao);
    // In a bar 800 wide this button spans 476 to 626 and adbCancelar 638 to 788, one border apart.
    adbOk_->setGeometry(barra->width() - 2 * (kBordaArquivos + kLarguraBarraArquivos), topo, kLarguraBarraArquivos,
                        kAlturaBotao);
  }
}

std::optional<std::string> EscolheArquivo(QWidget* dono, const TPedidoArquivo& pedido) {
  TfrmArquivos janela(dono, pedido);
  AjustaAoRetanguloTrabalho(janela);
  // A result of 1 with an empty path counts as cancelled too.
  if (janela.exec() != 1 || janela.Escolhido().empty()) return std::nullopt;
  return janela.Escolhido();
}

}  // namespace fumetra::ui

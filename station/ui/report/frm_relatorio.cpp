/*
 * Shows one stored test's report in a modal window and prints, exports or comments it from there.
 * ShowResultado locates the record, its result folder and its templates; CarregaRelatorio loads
 * them, has the report paginated and blocks in exec() until the window closes. Preview, printer
 * and PDF draw the same preparado_ through the same pintor_, and PreparaRelatorio rebuilds it from
 * the layout, data and variables held here. Closing passes through done(), which may write the
 * test's own PDF first.
 */
#include "report/frm_relatorio.h"

#include <QFrame>
#include <QPrinter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "config/conf_geral.h"
#include "config/dados_oficina_ini.h"
#include "datapacket/packet_reader.h"
#include "dialogs/mostra_mensagem.h"
#include "layout/aplica_cores.h"
#include "layout/funcoes_wcontrol.h"
#include "layout/layout.h"
#include "log/log.h"
#include "messages/message_box_flags.h"
#include "paths/path_resolver.h"
#include "report/acoes_relatorio.h"
#include "report/carga_dados.h"
#include "report/comentario_teste.h"
#include "report/config_rel.h"
#include "report/detalhes_teste.h"
#include "report/exporta_pdf.h"
#include "report/layout/layout_parser.h"
#include "report/pasta_relatorio.h"
#include "report/variaveis_estacao.h"
#include "report/visualizador_relatorio.h"
#include "results/result_store_layout.h"

namespace fumetra::ui::relatorio {
namespace {

using namespace fumetra::services::relatorio;
using services::TCatalogo;

const TCatalogo& CatalogoRelatorio() {
  static const TCatalogo catalogo{
      {"frmRelatorio", {"Relatório", "Report", "Informe"}},
      {"adbImprimir", {"&Imprimir", "&Print", "&Imprimir"}},
      {"adbFechar", {"&Fechar", "&Close", "&Cerrar"}},
      {"adbPdf", {"Gerar &PDF", "&Export PDF", "Criar &PDF"}},
      {"adbComentarios", {"&Comentários", "Co&mments", "Co&mentarios"}},
      {"strNrSerie", {"Nr. Série", "Serial Number", "Número de Serie"}},
      {"strHomolog", {"Homologação", "Certificate", "Certificado"}},
      {"strPEF", {"PEF", "PEF", "PEF"}},
      {"msgPdfGravado", {"Relatório gravado em:", "Report written to:", "Informe guardado en:"}},
      {"msgFalhaImpressao",
       {"Não foi possível imprimir o relatório.", "The report could not be printed.", "No se pudo imprimir el informe."}},
  };
  return catalogo;
}

// Adds a backslash unless the folder already ends in either separator: "dir" and "x" give "dir\x",
// while "dir/" and "x" give "dir/x".
std::string Junta(const std::string& pasta, std::string_view nome) {
  if (!pasta.empty() && (pasta.back() == '\\' || pasta.back() == '/')) return pasta + std::string(nome);
  return pasta + "\\" + std::string(nome);
}

void Registra(const std::string& passo, const std::string& erro) {
  services::TLog::GetInstance().AdicionaLog({"except", "msg"}, {"TfrmRelatorio." + passo, erro});
}

TSmoothButton* Botao(QWidget* pai, const char* nome) {
  auto* botao = new TSmoothButton(QString(), pai, QString::fromLatin1(nome));
  // OrganizaBarra places the buttons at fixed positions that count on this size.
  botao->resize(180, 56);
  return botao;
}

}  // namespace

TfrmRelatorio::TfrmRelatorio(QWidget* parent)
    : TJanelaSecundaria(parent, QStringLiteral("frmRelatorio"), {true, 66}), silTradutor(CatalogoRelatorio()) {
  // The preview fills the window above the bar, inside a border in the window's colour.
  pnlBorda = new QFrame(&pnlControle());
  pnlBorda->setObjectName(QStringLiteral("pnlBorda"));
  pnlBorda->setAutoFillBackground(true);
  frxPreview1 = new TVisualizadorRelatorio(pintor_, pnlBorda);
  auto* controle = new QVBoxLayout(&pnlControle());
  controle->setContentsMargins(6, 6, 6, 6);
  controle->addWidget(pnlBorda);
  auto* borda = new QVBoxLayout(pnlBorda);
  borda->setContentsMargins(4, 4, 4, 4);
  borda->addWidget(frxPreview1);

  adbImprimir = Botao(pnlBarra(), "adbImprimir");
  adbFechar = Botao(pnlBarra(), "adbFechar");
  adbPdf = Botao(pnlBarra(), "adbPdf");
  adbComentarios = Botao(pnlBarra(), "adbComentarios");
  connect(adbImprimir, &QPushButton::clicked, this, [this] { adbImprimirClick(); });
  connect(adbFechar, &QPushButton::clicked, this, [this] { reject(); });
  connect(adbPdf, &QPushButton::clicked, this, [this] { adbPdfClick(); });
  connect(adbComentarios, &QPushButton::clicked, this, [this] { adbComentariosClick(); });
  // A language change renews the captions only; the report's own texts were put into variaveis_
  // when it was loaded.
  silTradutor.SetOnIdiomaAlterado([this] { Traduz(); });
  Traduz();

  // Comments are typed on an option screen; without the option-screen engine there is none.
  adbComentarios->setEnabled(static_cast<bool>(AcoesRelatorio().abreTelaOpcoes));
  AplicaLayout();
  const int32_t corJanela = TLayout::GI().Janelas().Color;
  AplicaCorJanela(*pnlBorda, corJanela);
  AplicaCorJanela(*frxPreview1, corJanela);

  config::TConfGeral& conf = config::TConfGeral::GI();
  vDir = conf.DirInstalacao();
  // The workshop's data goes into a shared domain object that CarregaVariaveis reads later. It is
  // loaded once per window, before a report can be shown.
  domain::DadosOficina() = config::LerDadosOficina(conf.IniEmpresa());
  resize(1024, 700);
}

TfrmRelatorio::~TfrmRelatorio() = default;

void TfrmRelatorio::Traduz() {
  const auto texto = [this](const char* chave) {
    return QString::fromStdString(services::TraduzTexto(&silTradutor, chave));
  };
  setWindowTitle(texto("frmRelatorio"));
  adbImprimir->setText(texto("adbImprimir"));
  adbFechar->setText(texto("adbFechar"));
  adbPdf->setText(texto("adbPdf"));
  adbComentarios->setText(texto("adbComentarios"));
}

void TfrmRelatorio::showEvent(QShowEvent* event) {
  // The base class handles the event first, here and in resizeEvent, so that OrganizaBarra has the
  // last word on the geometry.
  TJanelaSecundaria::showEvent(event);
  OrganizaBarra();
}

void TfrmRelatorio::resizeEvent(QResizeEvent* event) {
  TJanelaSecundaria::resizeEvent(event);
  OrganizaBarra();
}

// The bar grows to two rows of buttons on a portrait screen; the preview takes the rest.
void TfrmRelatorio::OrganizaBarra() {
  const bool retrato = VerificaRetrato(*this);
  // One row takes 5 + 56 + 5 = 66. In two rows the second starts at 66 and ends at 122, inside the
  // 128.
  const int barra = retrato ? 128 : 66;
  pnlBarra()->setGeometry(0, height() - barra, width(), barra);
  pnlControle().setGeometry(0, 0, width(), height() - barra);
  imgFundo().setGeometry(0, 0, width(), height() - barra);
  adbImprimir->move(10, 5);
  // In landscape the three left buttons start at 10, 200 and 390, which leaves 10 between them; in
  // portrait these two move to the second row.
  adbPdf->move(retrato ? 10 : 200, retrato ? 66 : 5);
  adbComentarios->move(retrato ? 200 : 390, retrato ? 66 : 5);
  // Follows the right edge, but stops at 10 when the window is too narrow.
  adbFechar->move(std::max(10, width() - adbFechar->width() - 10), 5);
}

void TfrmRelatorio::ShowResultado(const std::string& dirRelatorio, int64_t cod) {
  try {
    config::TConfGeral& conf = config::TConfGeral::GI();
    // Without a folder the record is looked up in the index of the results folder; with one, in
    // that folder's own general file.
    const std::string arquivo = dirRelatorio.empty() ? Junta(conf.DirResultados(), results::kIndice)
                                                     : Junta(dirRelatorio, results::kGeral);
    const datapacket::DataPacket registros = datapacket::LoadDataPacket(arquivo);
    const std::vector<size_t> linhas = registros.RowsWhere(registros.FieldIndex("cod"), cod);
    if (linhas.empty()) return;
    // If several rows carry the same cod, the first one is used.
    const size_t linha = linhas.front();
    const auto campo = [&](const char* nome) { return registros.Text(linha, registros.FieldIndex(nome)); };
    // A record without a test type counts as kTesteContinuo, and this value steers the result
    // folder, the template folder and the layout file.
    const int64_t tipoTeste = registros.Integer(linha, registros.FieldIndex("tipo_teste")).value_or(kTesteContinuo);

    std::string dir = dirRelatorio;
    if (dir.empty()) {
      const std::optional<std::string> pasta = GetDirTeste(conf.DirResultados(), tipoTeste, campo("placa"), campo("data"));
      if (!pasta) return;
      dir = *pasta;
    }
    const std::string modelos = PastaModeloRelatorio(vDir, tipoTeste, campo("equip"), campo("layout"));
    CarregaRelatorio(dir, cod, tipoTeste, conf.Regional().SiglaIdioma(), modelos);
  } catch (const std::exception& erro) {
    Registra("ShowResultado", erro.what());
  }
}

// Returns true only after the window was shown and closed again; false covers a missing
// configuration, a missing general data set and anything thrown. The order matters: the layout
// names the variables to declare, translations and test values then fill them, and
// PreencheSemValor comes last because only then is it known which ones stayed empty.
bool TfrmRelatorio::CarregaRelatorio(const std::string& dirRelatorio, int64_t cod, int64_t tipoTeste,
                                     const std::string& sigla, const std::string& pastaModelo) {
  try {
    vComentClicked = false;
    vCod = cod;
    vDetalhes = services::relatorio::CarregaDatalhes(dirRelatorio, cod);
    vDirModeloRelatorio = pastaModelo;

    const std::optional<TConfigRel> config = LeConfigRel(Junta(pastaModelo, kConfigRel));
    if (!config) return false;
    vPathResultados = config->path;
    TCargaDados carga = CarregaDataSets(*config, dirRelatorio, cod);
    // What the loader discarded is only logged and the report goes on without it; the general data
    // set alone is checked for below.
    for (const std::string& descartado : carga.descartados) Registra("CarregaRelatorio", descartado);
    dados_ = std::move(carga.dados);
    if (dados_.Busca(kDataSetGeral) == nullptr) {
      Registra("CarregaRelatorio", "sem o data set " + std::string(kDataSetGeral));
      return false;
    }

    layout_ = LeLayout(Junta(pastaModelo, ArquivoLayoutRelatorio(tipoTeste)));
    // Starts from an empty set, so values of a report shown earlier in this window cannot carry
    // over.
    variaveis_ = TVariaveisRelatorio();
    for (const std::string& nome : layout_.variaveis) variaveis_.Declara(nome);
    CarregaTraducao(sigla);
    CarregaVariaveis();
    // Variables still without a value show "--" from the first preview on, so the preview,
    // the printout and the PDF always agree.
    variaveis_.PreencheSemValor();
    PreparaRelatorio();

    // Set only once the report is ready, because the PDF button and the closing step derive the
    // test's PDF name from this folder.
    vDirRelatorioAtual = dirRelatorio;
    exec();
    return true;
  } catch (const std::exception& erro) {
    Registra("CarregaRelatorio", erro.what());
    return false;
  }
}

void TfrmRelatorio::CarregaTraducao(const std::string& sigla) {
  for (const auto& [nome, texto] : LeTraducoes(Junta(vDirModeloRelatorio, kConfigRelTrad), sigla)) {
    variaveis_.Define(nome, texto);
  }
}

// Needs vDetalhes, dados_ and layout_ of the current test. Besides the variables it also changes
// layout_, where it sets the logo's file, so it must run before pagination.
void TfrmRelatorio::CarregaVariaveis() {
  const domain::TDadosOficina& oficina = domain::DadosOficina();
  variaveis_.Define("ofic_nome", oficina.Nome);
  variaveis_.Define("ofic_end", oficina.Endereco);
  variaveis_.Define("ofic_info", oficina.Informacoes);
  const TRotulosEquip rotulos{services::TraduzTexto(&silTradutor, "strNrSerie"),
                              services::TraduzTexto(&silTradutor, "strHomolog"),
                              services::TraduzTexto(&silTradutor, "strPEF")};
  // The instrument the test was made with, which need not be the one configured now.
  const domain::TDadosEquip equipamento =
      DadosEquipDoTeste(config::TConfGeral::GI().ArrayDadosEquip(), CampoGeral("equip"));
  variaveis_.Define("equip_dados", MontaEquipDados(equipamento, rotulos));
  variaveis_.Define("informacoes", vDetalhes.Info);
  variaveis_.Define("software", vDetalhes.VersaoSoftware);
  variaveis_.Define("alimentacao", vDetalhes.Alimentacao);
  // The logo is optional: a layout without picLogo, or with an object of another type under that
  // name, stays as it is.
  if (TObjeto* logo = layout_.Objeto("picLogo"); logo != nullptr && logo->tipo == TTipoObjeto::Imagem) {
    logo->arquivo = paths::Resolve(vDir + "\\imgs\\" + oficina.Logotipo);
  }
}

std::string TfrmRelatorio::CampoGeral(std::string_view campo) const {
  const TDataSetRelatorio* geral = dados_.Busca(kDataSetGeral);
  if (geral == nullptr) return {};
  const std::optional<size_t> linha = dados_.LinhaAtual(*geral, {});
  // FindField gives an optional, so a data set lacking this column yields an empty text and does
  // not stop the load.
  const std::optional<size_t> indice = geral->dados.FindField(campo);
  if (!linha || !indice) return {};
  return geral->dados.Text(*linha, *indice);
}

// Paginates again from the current layout, data and variables. The assignment frees the previous
// report, so the preview must get the new pointer straight after it, and no reference into
// *preparado_ may be kept across this call.
void TfrmRelatorio::PreparaRelatorio() {
  preparado_ = std::make_unique<TRelatorioPreparado>(
      services::relatorio::PreparaRelatorio(layout_, dados_, variaveis_, TMedidorTextoQt()));
  frxPreview1->Mostra(preparado_.get());
}

void TfrmRelatorio::adbImprimirClick() {
  if (!preparado_) return;
  try {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(QStringLiteral("Fumetra"));
    // A missing chooser or a cancelled choice skips the printing without a message. Only a
    // PintaRelatorio that returns false is logged and shown to the operator.
    if (AcoesRelatorio().escolheImpressora && AcoesRelatorio().escolheImpressora(impressora, this) &&
        !pintor_.PintaRelatorio(impressora, *preparado_)) {
      Registra("adbImprimirClick", "impressora recusou: " + impressora.printerName().toStdString());
      MostraMensagem("msgFalhaImpressao", "", kMsgErro, &silTradutor, services::kMbOk | services::kMbIconExclamation);
    }
    PreparaRelatorio();
  } catch (const std::exception& erro) {
    Registra("adbImprimirClick", erro.what());
  }
}

void TfrmRelatorio::adbPdfClick() {
  if (!preparado_ || !AcoesRelatorio().escolheArquivoPdf) return;
  // The test's own PDF name is offered; the operator may type another.
  std::string sugerido;
  if (!vDirRelatorioAtual.empty()) {
    const std::string pdf = ArquivoPdfTeste(config::TConfGeral::GI().DirResultados(), vDirRelatorioAtual);
    // Keeps what follows the last separator, so "dir\x.pdf" offers "x.pdf". When there is none,
    // npos + 1 wraps to 0 and the whole name is kept.
    sugerido = pdf.substr(pdf.find_last_of("\\/") + 1);
  }
  const QString arquivo = AcoesRelatorio().escolheArquivoPdf(this, QString::fromStdString(sugerido));
  if (arquivo.isEmpty()) return;
  try {
    PreparaRelatorio();
    ExportaPdf(pintor_, *preparado_, arquivo.toStdString());
    MostraMensagem("msgPdfGravado", "\r" + arquivo.toStdString(), kMsgInfo, &silTradutor, services::kMbOk);
    if (AcoesRelatorio().abreArquivo) AcoesRelatorio().abreArquivo(arquivo);
  } catch (const std::exception& erro) {
    // The operator asked for this file: say that it was not written.
    Registra("adbPdfClick", erro.what());
    MostraMensagem(erro.what(), "", kMsgErro, &silTradutor, services::kMbOk | services::kMbIconExclamation);
  }
}

// The comment travels through the options ini file: the stored text is sent there, the option
// screen edits it, and the result is read back and stored. If sending fails or the screen returns
// false, nothing is stored.
void TfrmRelatorio::adbComentariosClick() {
  try {
    TDataSetRelatorio* geral = dados_.Busca(kDataSetGeral);
    if (geral == nullptr || !AcoesRelatorio().abreTelaOpcoes) return;
    const std::vector<size_t> linhas = dados_.Linhas(*geral, {});
    if (linhas.empty()) return;
    config::TConfGeral& conf = config::TConfGeral::GI();
    const std::string comentario = geral->dados.Text(linhas.front(), geral->dados.FieldIndex("coment"));
    if (!EnviaComentarioTela(conf.IniConfOpcoes(), comentario)) return;

    const TPedidoTelaOpcoes pedido{vDir + "\\Data\\Conf\\Library.xml", "comentarios", conf.IniConfOpcoes(),
                                   conf.Regional().Idioma, geometry()};
    if (!AcoesRelatorio().abreTelaOpcoes(pedido)) return;
    GravaComentario(geral->dados, geral->arquivo, vCod, RecebeComentarioTela(conf.IniConfOpcoes()));
    // Set after GravaComentario has returned, so a save that throws does not count. On closing it
    // causes a PDF from before the comment to be written again.
    vComentClicked = true;
    PreparaRelatorio();
  } catch (const std::exception& erro) {
    Registra("adbComentariosClick", erro.what());
  }
}

// A failure is logged and shown but does not keep the window open, since the exception ends here
// and done() carries on.
void TfrmRelatorio::GravaPdfAoFecharJanela() {
  if (vDirRelatorioAtual.empty() || !preparado_) return;
  try {
    const std::string pdf = ArquivoPdfTeste(config::TConfGeral::GI().DirResultados(), vDirRelatorioAtual);
    const std::string geral = paths::Resolve(Junta(vDirRelatorioAtual, results::kGeral));
    // Asked before preparing, so a close that needs no PDF costs no new pagination.
    if (!services::relatorio::GravaPdfAoFechar(paths::Resolve(pdf), geral, vComentClicked)) return;
    PreparaRelatorio();
    ExportaPdf(pintor_, *preparado_, pdf);
  } catch (const std::exception& erro) {
    Registra("FormClose", erro.what());
    MostraMensagem(erro.what(), "", kMsgErro, &silTradutor, services::kMbOk | services::kMbIconExclamation);
  }
}

// QDialog leads reject(), Esc and the title bar's close button here, so one place covers them. The
// PDF comes before the base call, which hides the window and ends exec(); the visibility test
// keeps a window that is already hidden from writing again.
void TfrmRelatorio::done(int resultado) {
  if (isVisible()) GravaPdfAoFecharJanela();
  TJanelaSecundaria::done(resultado);
}

}  // namespace fumetra::ui::relatorio

/*
 * Supplies the report window's replaceable actions with the station's own dialogs. AcoesRelatorio
 * builds the set once, on first use, and hands out a reference that callers may modify. The PDF
 * choice only returns a path; writing and opening the file are separate steps.
 */
#include "report/acoes_relatorio.h"

#include <QDesktopServices>
#include <QPrinter>
#include <QUrl>

#include "arquivos/frm_arquivos.h"
#include "config/conf_geral.h"
#include "messages/catalogue.h"
#include "messages/translator.h"
#include "paths/path_resolver.h"
#include "report/frm_impressao.h"

namespace fumetra::ui::relatorio {
namespace {

const services::TCatalogo& TextosAcoesRelatorio() {
  static const services::TCatalogo catalogo{
      {"strExportarPdf", {"Exportar PDF", "Export PDF", "Exportar PDF"}},
      {"strPastaPdf", {"PDF da estação", "Station PDFs", "PDF de la estación"}},
  };
  return catalogo;
}

// The station's folder for exported reports.
std::string PastaPdf() { return paths::Resolve(config::TConfGeral::GI().DirInstalacao() + "\\data\\PDF"); }

// abreTelaOpcoes is left empty here, so callers must test it before use; whoever provides option
// screens installs it.
TAcoesRelatorio Padrao() {
  TAcoesRelatorio acoes;
  acoes.escolheImpressora = [](QPrinter& impressora, QWidget* dono) { return EscolheImpressora(dono, impressora); };
  acoes.escolheArquivoPdf = [](QWidget* dono, const QString& nomeSugerido) {
    const services::TTradutor textos(TextosAcoesRelatorio());
    TPedidoArquivo pedido;
    pedido.modo = TPedidoArquivo::TModo::Salvar;
    pedido.titulo = QString::fromStdString(services::TraduzTexto(&textos, "strExportarPdf"));
    pedido.extensoes = {".pdf"};
    pedido.locais = LocaisDaEstacao(QString::fromStdString(services::TraduzTexto(&textos, "strPastaPdf")), PastaPdf());
    pedido.nomeSugerido = nomeSugerido.toStdString();
    const std::optional<std::string> arquivo = EscolheArquivo(dono, pedido);
    // A cancelled choice becomes an empty string, which callers must treat as no file.
    return arquivo ? QString::fromStdString(*arquivo) : QString();
  };
  acoes.abreArquivo = [](const QString& arquivo) { QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); };
  return acoes;
}

}  // namespace

// Assigning a member changes the action for the whole process, so a temporary replacement has to
// be put back.
TAcoesRelatorio& AcoesRelatorio() {
  static TAcoesRelatorio acoes = Padrao();
  return acoes;
}

}  // namespace fumetra::ui::relatorio

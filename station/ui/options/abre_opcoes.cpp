/*
 * Runs option screens modally for the vehicle selector, the services' option forms and the
 * report's comment screen. They all go through ExecutaTelaOpcoes, whose callback must hand over
 * the files before exec, because the screen reads them once, just after it is first shown.
 */
#include "options/abre_opcoes.h"

#include <QPointer>
#include <memory>

#include "config/conf_geral.h"
#include "layout/layout.h"
#include "options/frm_opcoes.h"

namespace fumetra::ui {
namespace {

// The QPointer turns null when the screen is destroyed, so frmOpcoes gives null after the modal
// call ends.
QPointer<TfrmOpcoes>& TelaAtual() {
  static QPointer<TfrmOpcoes> tela;
  return tela;
}

}  // namespace

TfrmOpcoes* frmOpcoes() { return TelaAtual().data(); }

int ExecutaTelaOpcoes(QWidget* dono, const QRect& retangulo, const std::string& idioma,
                      const std::function<void(TfrmOpcoes&)>& configura) {
  delete TelaAtual().data();
  auto tela = std::make_unique<TfrmOpcoes>(dono);
  TelaAtual() = tela.get();
  // A request whose width or height is zero counts as empty and gets the work rectangle.
  tela->setGeometry(retangulo.isEmpty() ? RetanguloTrabalho() : retangulo);
  tela->SetIdioma(idioma);
  configura(*tela);
  return tela->exec();
}

int AbreSelecionador(QWidget* dono, const std::string& dirNorma, const std::string& node, bool analisadorGases) {
  const config::TConfGeral& conf = config::TConfGeral::GI();
  const char* descricao = analisadorGases ? "\\Geral\\SelecionadorK7.xml" : "\\Geral\\SelecionadorOpa.xml";
  return ExecutaTelaOpcoes(dono, QRect(), conf.Regional().SiglaIdioma(), [&](TfrmOpcoes& tela) {
    tela.SetInfoFile(dirNorma, descricao, "\\Geral\\combustiveis.ini", node, conf.IniSelVeic());
  });
}

int32_t AbreFormOpcoes(const services::reconhecimento::TPedidoFormOpcoes& pedido) {
  const auto& r = pedido.retangulo;
  // The empty folder leaves the description's path as the request gave it.
  return ExecutaTelaOpcoes(nullptr, QRect(r.left, r.top, r.width, r.height), pedido.idioma,
                           [&](TfrmOpcoes& tela) { tela.SetInfoFile("", pedido.descricao, pedido.node, pedido.respostas); });
}

bool AbreTelaOpcoesRelatorio(const relatorio::TPedidoTelaOpcoes& pedido) {
  const int resultado = ExecutaTelaOpcoes(nullptr, pedido.limites, pedido.idioma, [&](TfrmOpcoes& tela) {
    tela.SetInfoFile("", pedido.arquivoXml, pedido.no, pedido.arquivoRespostas);
  });
  // Only Next gives 1, so Back and Cancel both report false.
  return resultado == 1;
}

void InstalaTelasOpcoes() { relatorio::AcoesRelatorio().abreTelaOpcoes = AbreTelaOpcoesRelatorio; }

}  // namespace fumetra::ui

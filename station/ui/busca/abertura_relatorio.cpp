/*
 * Provides the functions the result search uses to reach the report, filled in once with the
 * station's own loader and windows and then handed to each caller as the same changeable object.
 */
#include "busca/abertura_relatorio.h"

#include "report/detalhes_teste.h"
#include "report/frm_detalhes_teste.h"
#include "report/frm_relatorio.h"

namespace fumetra::ui::busca {
namespace {

// The station's report and details windows, made for one showing and freed after it.
TAberturaRelatorio AberturaDaEstacao() {
  TAberturaRelatorio abertura;
  abertura.carregaDetalhes = [](const std::string& pastaTeste, int64_t cod) {
    return services::relatorio::CarregaDatalhes(pastaTeste, cod);
  };
  abertura.mostraRelatorio = [](const std::string& pastaTeste, int64_t cod, const QRect& limites, QWidget* dono) {
    relatorio::TfrmRelatorio frmRelatorio(dono);
    frmRelatorio.setGeometry(limites);
    frmRelatorio.ShowResultado(pastaTeste, cod);
  };
  abertura.mostraDetalhes = [](const domain::TDetalhesTeste& detalhes, QWidget* dono) {
    relatorio::TfrmDetalhesTeste frmDetalhesTeste(dono);
    frmDetalhesTeste.CarregaDatalhes(detalhes);
  };
  return abertura;
}

}  // namespace

TAberturaRelatorio& AberturaRelatorio() {
  // Built at the first call and kept until the process ends; assigning to a member through the
  // returned reference changes what later calls run.
  static TAberturaRelatorio abertura = AberturaDaEstacao();
  return abertura;
}

}  // namespace fumetra::ui::busca

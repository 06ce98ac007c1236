// The test window in each kind of test and instrument, as the plug-in leaves it during a phase:
// panels and gauges shown with values, and in an official test the phase banner with its counter;
// in simulator mode the simulator window stands over it.
#include <QApplication>

#include "cena.h"
#include "config/conf_geral.h"
#include "janela_modal.h"
#include "leitura/leitura.h"
#include "messages/language_form.h"
#include "panels/lista_params.h"
#include "panels/param.h"
#include "principal/frm_principal.h"
#include "simulador/frm_debug.h"
#include "teste/frm_k7_principal.h"

namespace fumetra::telas {
namespace {

using domain::TEquipamento;
using domain::TTipoTeste;

int CodigoTipo(TTipoTeste tipo) {
  return tipo == TTipoTeste::Oficial ? 1 : tipo == TTipoTeste::Simples ? 2 : 0;
}

std::string Texto(const char* chave) {
  const services::TfrmIdioma* idioma = services::TfrmIdioma::Atual();
  return idioma ? idioma->GetMsg(chave) : std::string(chave);
}

// What the plug-in shows during a phase, through the window's own callbacks.
void MostraFase(ui::TfrmK7Principal& janela, TTipoTeste tipo, TEquipamento equipamento) {
  const pluginhost::PluginHandlers& h = janela.Handlers();
  h.OnDllCarregaParams(tipo);
  h.OnDllMostraPaineis(true, true);
  std::vector<std::string> nomes{"vRpm", "vTemp"};
  std::vector<double> valores{850, 82};
  if (ui::TListaParams* params = janela.Params()) {
    for (int i = 0; i < params->Count(); ++i) {
      if (ui::TParam* p = params->Lista(i)) {
        nomes.push_back(p->objectName().toStdString());
        valores.push_back(0.37 * (i + 1) * (i + 1));
      }
    }
  }
  h.OnDllAtualizaCalculados(nomes, valores);
  if (tipo == TTipoTeste::Oficial) {
    const char* chave = equipamento == TEquipamento::eqK7 ? "msgAcelere" : "msgAcelereDiesel";
    h.OnDllMsgOficial(Texto(chave), 251, 12500);
  }
}

void TesteEmFase(TContextoCena& c, TTipoTeste tipo, TEquipamento equipamento, bool simulador) {
  config::TConfGeral& conf = config::TConfGeral::GI();
  config::TConfGeral::Arquivo(conf.IniSelVeic()).WriteInteger("Teste", "Tipo", CodigoTipo(tipo));
  c.Instrumento(equipamento);

  ui::TServicosTeste servicos;
  servicos.instrumentos = services::leitura::InstrumentosDaEstacao();
  servicos.instrumentos.equipamento = [equipamento] { return equipamento; };
  servicos.mostraMsgTipo = [](const std::string&, domain::T_TipoMsg) { return 1u; };
  servicos.mensagemResultado = [](domain::TResultado) {};
  // The window starts its test by recognising the instrument: the scene runs there, as a plug-in
  // would, and then lets the start fail so that the window closes without a test.
  servicos.buscaEquipamento = [&] {
    ui::TfrmK7Principal* janela = ui::frmK7Principal();
    std::unique_ptr<ui::TfrmDebug> debug;
    if (simulador) {
      debug = std::make_unique<ui::TfrmDebug>(janela);
      debug->show();
    }
    MostraFase(*janela, tipo, equipamento);
    Assenta();
    std::vector<QWidget*> janelas{janela};
    if (debug) janelas.push_back(debug.get());
    c.Inspeciona(janelas);
    return domain::TResultado::tErrDesconhecido;
  };
  auto* principal = static_cast<ui::TfrmPrincipal*>(c.principal);
  ui::AbreTeste(principal, principal->vBoundsRect(), servicos);
}

TCena Cena(const char* nome, const char* descricao, TTipoTeste tipo, TEquipamento equipamento, bool simulador = false) {
  return {nome, descricao, [=](TContextoCena& c) { TesteEmFase(c, tipo, equipamento, simulador); }};
}

}  // namespace

std::vector<TCena> CenasTeste() {
  return {
      Cena("teste_oficial_k7", "official gas test during an accelerated phase", TTipoTeste::Oficial, TEquipamento::eqK7),
      Cena("teste_continuo_k7", "continuous gas test", TTipoTeste::Continuo, TEquipamento::eqK7),
      Cena("teste_simples_k7", "simple gas test", TTipoTeste::Simples, TEquipamento::eqK7),
      Cena("teste_oficial_opa", "official opacity test during an acceleration", TTipoTeste::Oficial,
           TEquipamento::eqOpacimetro),
      Cena("teste_continuo_opa", "continuous opacity test", TTipoTeste::Continuo, TEquipamento::eqOpacimetro),
      Cena("teste_simples_opa", "simple opacity test", TTipoTeste::Simples, TEquipamento::eqOpacimetro),
      Cena("simulador", "simulator window over a continuous gas test (simulator mode)", TTipoTeste::Continuo,
           TEquipamento::eqK7, true),
  };
}

}  // namespace fumetra::telas

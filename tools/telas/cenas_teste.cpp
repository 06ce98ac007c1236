// The test window in each kind of test and instrument, as the plug-in leaves it during a phase:
// panels and gauges shown with values, and in an official test the phase banner with its counter;
// in simulator mode the simulator window stands over it. And the windows an official gas test opens
// over the test window: the checklist, the interruption question, the purge after the report.
#include <QApplication>

#include "cena.h"
#include "checklist/frm_pre_insp.h"
#include "config/conf_geral.h"
#include "janela_modal.h"
#include "leitura/leitura.h"
#include "messages/language_form.h"
#include "panels/lista_params.h"
#include "panels/param.h"
#include "principal/frm_principal.h"
#include "progress/frm_on_count.h"
#include "simulador/frm_debug.h"
#include "teste/frm_k7_principal.h"

namespace fumetra::telas {
namespace {

using domain::TEquipamento;
using domain::TTipoTeste;

int CodigoTipo(TTipoTeste tipo) {
  return tipo == TTipoTeste::Oficial ? 1 : tipo == TTipoTeste::Simples ? 2 : 0;
}

std::string TextoDaChave(const char* chave) {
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
    h.OnDllMsgOficial(TextoDaChave(chave), 251, 12500);
  }
}

// Opens the test window as a test would and runs `cena` once it shows, as the plug-in would from
// inside its test; then lets the start fail, so that the window closes without a test.
void NaJanelaTeste(TContextoCena& c, TTipoTeste tipo, TEquipamento equipamento,
                   const std::function<void(ui::TfrmK7Principal&)>& cena) {
  config::TConfGeral& conf = config::TConfGeral::GI();
  config::TConfGeral::Arquivo(conf.IniSelVeic()).WriteInteger("Teste", "Tipo", CodigoTipo(tipo));
  c.Instrumento(equipamento);

  ui::TServicosTeste servicos;
  servicos.instrumentos = services::leitura::InstrumentosDaEstacao();
  servicos.instrumentos.equipamento = [equipamento] { return equipamento; };
  servicos.mostraMsgTipo = [](const std::string&, domain::T_TipoMsg) { return 1u; };
  servicos.mensagemResultado = [](domain::TResultado) {};
  // The window starts its test by recognising the instrument: the scene runs there.
  servicos.buscaEquipamento = [&] {
    cena(*ui::frmK7Principal());
    return domain::TResultado::tErrDesconhecido;
  };
  auto* principal = static_cast<ui::TfrmPrincipal*>(c.principal);
  ui::AbreTeste(principal, principal->vBoundsRect(), servicos);
}

void TesteEmFase(TContextoCena& c, TTipoTeste tipo, TEquipamento equipamento, bool simulador) {
  NaJanelaTeste(c, tipo, equipamento, [&](ui::TfrmK7Principal& janela) {
    std::unique_ptr<ui::TfrmDebug> debug;
    if (simulador) {
      debug = std::make_unique<ui::TfrmDebug>(&janela);
      debug->show();
    }
    MostraFase(janela, tipo, equipamento);
    Assenta();
    std::vector<QWidget*> janelas{&janela};
    if (debug) janelas.push_back(debug.get());
    c.Inspeciona(janelas);
  });
}

QWidget* Visivel(const char* nome) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
  }
  return nullptr;
}

// What an official gas test opens over the test window, in the order the operator meets it.
void EtapasOficialGases(TContextoCena& c) {
  NaJanelaTeste(c, TTipoTeste::Oficial, TEquipamento::eqK7, [&](ui::TfrmK7Principal& janela) {
    const pluginhost::PluginHandlers& h = janela.Handlers();
    Assenta();
    // Before the measurement: the regulation's checklists.
    const config::TConfGeral& conf = config::TConfGeral::GI();
    ComJanelaModal(
        [&] {
          ui::ExecutaChecklist(&janela, conf.DirNormas() + "\\Cendoro\\Carro\\pre_insp.xml",
                               conf.DirInstalacao() + "\\data\\personal\\res_frm.ini");
        },
        [] { return Visivel("frmPreInsp"); },
        [&](QWidget& checklist) {
          c.Inspeciona({&checklist}, "checklist", {&janela});
          Fecha(checklist);
        });
    // During a phase the operator stops the test: how is it to be recorded?
    MostraFase(janela, TTipoTeste::Oficial, TEquipamento::eqK7);
    Assenta();
    ComJanelaModal([&] { h.OnDllSolicitaForm("interrompe_oficial", false, ""); }, TelaOpcoesPronta,
                   [&](QWidget& tela) {
                     c.Inspeciona({&tela}, "interrupcao", {&janela});
                     Fecha(tela);
                   });
    // After the report the station purges the analyser, with the count-down in front.
    h.OnDllClearMsg();
    ui::TfrmOnCount& contagem = *static_cast<ui::TfrmPrincipal*>(c.principal)->frmOnCount();
    contagem.OnCount(13000, domain::TModoCount::mdTimeMile);
    contagem.OnPurga(true);
    Assenta();
    c.Inspeciona({&contagem}, "purga", {&janela});
    contagem.OnEndCount();
  });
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
      {"etapas_oficial_k7",
       "over the test window of an official gas test: the checklist, the interruption question, the purge after "
       "the report",
       EtapasOficialGases},
  };
}

}  // namespace fumetra::telas

#include "cena.h"

#include <algorithm>

#include "config/conf_geral.h"
#include "janela_modal.h"
#include "principal/frm_principal.h"
#include "simulador/frm_debug.h"

namespace fumetra::telas {

void TContextoCena::Inspeciona(std::vector<QWidget*> janelas, std::string rotulo, std::vector<QWidget*> contexto) const {
  if (!inspeciona) return;
  TTelaMontada tela;
  tela.janelas = std::move(janelas);
  tela.contexto = std::move(contexto);
  if (principal && std::find(tela.janelas.begin(), tela.janelas.end(), principal) == tela.janelas.end()) {
    tela.fundo = principal;
  }
  tela.rotulo = std::move(rotulo);
  if (!comSimulador || tela.janelas.empty()) {
    inspeciona(tela);
    return;
  }
  // Owned by the lowest window, as the test window owns it; it finds its own place on showing.
  ui::TfrmDebug simulador(tela.janelas.front());
  simulador.show();
  Assenta();
  tela.janelas.push_back(&simulador);
  inspeciona(tela);
}

void TContextoCena::Instrumento(domain::TEquipamento equipamento) const {
  config::TConfGeral& conf = config::TConfGeral::GI();
  conf.SetEquipamento(equipamento);
  conf.ReadConf();
  if (auto* janela = qobject_cast<ui::TfrmPrincipal*>(principal)) janela->OnSetEquip(equipamento != domain::TEquipamento::eqNil);
}

namespace {

// The screens that wait for the operator during a test in simulator mode, with the simulator over
// them: every state of the test window, every option screen, the checklist, a message and the
// report.
constexpr const char* kComSimulador[] = {
    "teste_oficial_k7", "teste_continuo_k7", "teste_simples_k7", "teste_oficial_opa", "teste_continuo_opa",
    "teste_simples_opa", "opcoes_selecionador_k7", "opcoes_selecionador_opa", "opcoes_norma", "opcoes_estacao",
    "checklist", "mensagem", "relatorio"};

}  // namespace

const std::vector<TCena>& Cenas() {
  static const std::vector<TCena> cenas = [] {
    std::vector<TCena> todas;
    for (std::vector<TCena> parte : {CenasPrincipal(), CenasTeste(), CenasOpcoes(), CenasJanelas()}) {
      for (TCena& c : parte) todas.push_back(std::move(c));
    }
    for (const char* nome : kComSimulador) {
      const auto base = std::find_if(todas.begin(), todas.end(), [&](const TCena& c) { return c.nome == nome; });
      if (base == todas.end()) continue;
      todas.push_back({std::string("simulador_") + nome, base->descricao + ", with the simulator over it",
                       [executa = base->executa](TContextoCena& c) {
                         c.comSimulador = true;
                         executa(c);
                         c.comSimulador = false;
                       }});
    }
    return todas;
  }();
  return cenas;
}

const TCena* CenaDeNome(std::string_view nome) {
  for (const TCena& c : Cenas()) {
    if (c.nome == nome) return &c;
  }
  return nullptr;
}

}  // namespace fumetra::telas

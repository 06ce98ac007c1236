#include "cena.h"

#include <algorithm>

#include "config/conf_geral.h"
#include "principal/frm_principal.h"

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
  inspeciona(tela);
}

void TContextoCena::Instrumento(domain::TEquipamento equipamento) const {
  config::TConfGeral& conf = config::TConfGeral::GI();
  conf.SetEquipamento(equipamento);
  conf.ReadConf();
  if (auto* janela = qobject_cast<ui::TfrmPrincipal*>(principal)) janela->OnSetEquip(equipamento != domain::TEquipamento::eqNil);
}

const std::vector<TCena>& Cenas() {
  static const std::vector<TCena> cenas = [] {
    std::vector<TCena> todas;
    for (std::vector<TCena> parte : {CenasPrincipal(), CenasTeste(), CenasOpcoes(), CenasJanelas()}) {
      for (TCena& c : parte) todas.push_back(std::move(c));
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

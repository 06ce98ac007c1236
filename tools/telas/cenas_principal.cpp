// The main window, and the instrument choice of simulator mode that its start-up recognition asks.
#include "cena.h"
#include "janela_modal.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "principal/frm_principal.h"

namespace fumetra::telas {

// Gives null until the form exists, is visible and has Tag 1, so ComJanelaModal keeps polling
// while any of the three is missing.
QWidget* TelaOpcoesPronta() {
  ui::TfrmOpcoes* tela = ui::frmOpcoes();
  return tela && tela->isVisible() && tela->Tag() == 1 ? tela : nullptr;
}

// The result of ComJanelaModal is dropped: a form that never gets ready simply adds no view, and
// TPalco::Executa returns false for a scene without any.
void InspecionaTelaOpcoes(const TContextoCena& c, const std::function<void()>& abre, const std::string& rotulo) {
  ComJanelaModal(abre, TelaOpcoesPronta, [&](QWidget& tela) {
    c.Inspeciona({&tela}, rotulo);
    Fecha(tela);
  });
}

std::vector<TCena> CenasPrincipal() {
  return {
      {"principal", "main window", [](TContextoCena& c) { c.Inspeciona({c.principal}); }},
      {"escolha_instrumento", "instrument to simulate, asked by the recognition in simulator mode",
       [](TContextoCena& c) {
         auto* principal = static_cast<ui::TfrmPrincipal*>(c.principal);
         // The empty label passes every --vista filter.
         InspecionaTelaOpcoes(c, [principal] { principal->OnDebugEquip(); }, {});
       }},
  };
}

}  // namespace fumetra::telas

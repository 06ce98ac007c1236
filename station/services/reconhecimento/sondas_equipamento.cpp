/*
 * Each method forwards to the gas analyser or opacimeter singleton and hands back what it returns,
 * so connection and simulation state stays in the drivers.
 */
#include "reconhecimento/sondas_equipamento.h"

#include "k7/equipamento_k7.h"
#include "opacimetro/opacimetro.h"

namespace fumetra::services::reconhecimento {

namespace {

class SondasEstacao : public TSondasEquipamento {
 public:
  TResultado ConectaK7() override { return k7::TEquipamentoK7::GI().ConectaEquipamento(); }
  void DesconectaK7() override { k7::TEquipamentoK7::GI().DesconectaEquipamento(); }
  TResultado IdentificaOpacimetro() override { return opacimetro::TOpacimetro::GI().IdentificaOpacimetro(false); }
  void FinalizaOpacimetro() override { opacimetro::TOpacimetro::GI().FinalizaOpacimetro(); }
  void SimulaOpacimetro() override { opacimetro::TOpacimetro::GI().SetDebug(true); }
  bool K7Simulado() override { return k7::TEquipamentoK7::GI().Debug(); }
};

}  // namespace

// The object has no fields of its own: two of them act on the same drivers, and destroying one
// releases no port.
std::unique_ptr<TSondasEquipamento> SondasDaEstacao() { return std::make_unique<SondasEstacao>(); }

}  // namespace fumetra::services::reconhecimento

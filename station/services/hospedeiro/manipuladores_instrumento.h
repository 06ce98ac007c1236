#pragma once
// The host's answers to the plug-in's instrument callbacks: the instrument check, the readings,
// the pump, the instrument functions. Qt-free: the test window gives its displays and the
// plug-in's capture switches as functions, so the same code runs under tests over fake drivers.
#include <cstdint>
#include <functional>
#include <string>

#include "domain/enumerations.h"
#include "domain/leitura_equip.h"
#include "leitura/leitura.h"
#include "pluginhost/callback_binding.h"

namespace fumetra::services::hospedeiro {

using fumetra::domain::TFuncaoEquipamento;
using fumetra::domain::TResultado;

// What the handlers need from the window and the plug-in; each function is called only while set.
struct TAmbienteInstrumento {
  // The readings facade of the running test; while null every instrument handler answers 0.
  std::function<leitura::TLeitura*()> leitura;
  // The drivers and the configured instrument (the station's singletons in the station).
  leitura::TInstrumentosLeitura instrumentos;
  std::function<void(TResultado)> mensagemResultado;  // the operator message of a result code
  std::function<bool()> rpmHabilitado;                 // the plug-in's GetRpmEnabled
  std::function<bool()> tempHabilitado;                // the plug-in's GetTempEnabled
  std::function<bool()> noxHabilitado;                 // the vNOx panel exists and is enabled
  std::function<void()> atualizaPaineis;              // live values of the parameter panels
  std::function<void(uint32_t rpm)> atualizaRpm;       // the engine-speed gauge and panel
  std::function<void(uint16_t temp)> atualizaTemp;     // the temperature slider
  std::function<void(const std::string&)> estadoBomba; // the service panel's pump caption
  std::function<void()> processaMensagens;
};

class TManipuladoresInstrumento {
 public:
  explicit TManipuladoresInstrumento(TAmbienteInstrumento ambiente) : amb_(std::move(ambiente)) {}

  // Warm-up wait, auto-zero when the instrument asks for one, the bench check and, with
  // `ligaBomba`, the pump on; the result's message is shown.
  TResultado VerificaInstrumento(bool ligaBomba);
  TResultado SolicitaGetData(fumetra::domain::TLeituraEquip& leitura, bool atualizaRpmTemp);
  TResultado SolicitaGetDataOpa(fumetra::domain::TLeituraEquip& leitura, bool atualizaRpmTemp, bool pico);
  bool BombaPronta();
  TResultado Equipamento(TFuncaoEquipamento funcao, uint32_t tempoMs);
  TResultado SolicitaBomba(bool status, TFuncaoEquipamento funcao);

  // Sets the eight instrument callbacks of `handlers` to this object (which must outlive them).
  void Associa(fumetra::pluginhost::PluginHandlers& handlers);

 private:
  fumetra::domain::TEquipamento Configurado() const;
  void Mensagem(TResultado r) const;
  // One reading of the instrument (the analyser after its status check; the opacimeter's current
  // or peak values), with the result's message.
  TResultado Le(fumetra::domain::TEquipamento equip, bool pico);
  void RpmTemp(fumetra::domain::TLeituraEquip& leitura, leitura::TLeitura& l, bool atualizaRpmTemp) const;

  TAmbienteInstrumento amb_;
};

}  // namespace fumetra::services::hospedeiro

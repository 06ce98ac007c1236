/*
 * Stateless rules that write measured values into the caller's reading; each filler touches its
 * own fields only, so fillers can run in any order, but negative opacities must be cleared after
 * the opacity is filled.
 */
#include "hospedeiro/leitura_plugin.h"

#include "numbers/number_format.h"

namespace fumetra::services::hospedeiro {

using fumetra::numbers::Round2;

void PreencheGases(fumetra::domain::TLeituraEquip& leitura, double hc, double co, double co2, double o2, double nox,
                   bool noxHabilitado) {
  leitura.Gases.SetGases(hc, Round2(co), Round2(co2), Round2(o2), noxHabilitado ? nox : 0.0);
}

void PreencheRpmTemp(fumetra::domain::TLeituraEquip& leitura, uint32_t rpm, bool rpmHabilitado, uint32_t temp,
                     bool tempHabilitado) {
  leitura.Rpm = rpmHabilitado ? rpm : 0;
  leitura.Temp = tempHabilitado ? temp : 0;
}

void PreencheOpacidade(fumetra::domain::TLeituraEquip& leitura, bool pico, double coeficiente, double porcentagem) {
  // Current and peak values live in separate pairs, so filling one leaves the other as the caller
  // had it.
  if (pico) {
    leitura.Opacidade.OpacInstPico = Round2(coeficiente);
    leitura.Opacidade.OpacPorcPico = porcentagem;
  } else {
    leitura.Opacidade.OpacInst = Round2(coeficiente);
    leitura.Opacidade.OpacPorc = porcentagem;
  }
}

void ZeraOpacidadesNegativas(fumetra::domain::TLeituraEquip& leitura) {
  for (double* v : {&leitura.Opacidade.OpacInst, &leitura.Opacidade.OpacInstPico, &leitura.Opacidade.OpacPorc,
                    &leitura.Opacidade.OpacPorcPico}) {
    if (*v < 0) *v = 0;
  }
}

// The comparison is strict on whole seconds: 13 is still not ready, 14 is, provided `medindo`
// holds.
bool BombaPronta(bool medindo, uint64_t segundosLigada) { return medindo && segundosLigada > 13; }

}  // namespace fumetra::services::hospedeiro

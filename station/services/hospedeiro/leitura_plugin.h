#pragma once
// What the host writes into a plug-in's reading: the pure rules, apart from the instruments.
#include <cstdint>

#include "domain/leitura_equip.h"

namespace fumetra::services::hospedeiro {

// The five gases of one analyser reading as a plug-in receives them: CO, CO2 and O2 rounded to two
// decimals (halves to even), NOx only while its panel is enabled (else 0).
void PreencheGases(fumetra::domain::TLeituraEquip& leitura, double hc, double co, double co2, double o2, double nox,
                   bool noxHabilitado);

// Engine speed and temperature as handed over: each 0 while its capture is off in the plug-in.
void PreencheRpmTemp(fumetra::domain::TLeituraEquip& leitura, uint32_t rpm, bool rpmHabilitado, uint32_t temp,
                     bool tempHabilitado);

// The current or the peak opacity: the absorption coefficient rounded to two decimals, the percent
// as measured.
void PreencheOpacidade(fumetra::domain::TLeituraEquip& leitura, bool pico, double coeficiente, double porcentagem);

// Every negative opacity field becomes 0 (also after a failed reading).
void ZeraOpacidadesNegativas(fumetra::domain::TLeituraEquip& leitura);

// The pump counts as ready while it alone runs and has run more than 13 whole seconds.
bool BombaPronta(bool medindo, uint64_t segundosLigada);

}  // namespace fumetra::services::hospedeiro

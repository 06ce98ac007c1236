#pragma once
// The middle framework generation's own forms of the engine's operations (first carried by the
// Bracela plug-in). TGeracaoBracela puts them in place; older generations that take the same form
// call them from their own class. Each works on the engine's state like the operation it replaces.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/normativa.h"

namespace fumetra::normframework {

struct TRotinasBracela {
  // The older engine-speed check of one sample: every sample's class goes into the reading's
  // speed record, and the test's first counted failure is recorded with its speed (and, through
  // RegistraValorForaDaFaixa, the speed that left the idle or accelerated window); no failure texts.
  static TResultadoLocal VerificaRpm(TNormativa& m, uint32_t Rpm, TTipoRotacao Tipo, uint32_t& Contador, bool& Valida,
                                     bool Registra, uint32_t RCMin, uint32_t RCMax);
  // Every sample gets its verdict from the limits; it changes the test's gas motive only while the
  // other speed of the reading has not failed, and the reading keeps no gas motive of its own.
  static void JulgaAmostraGases(TNormativa& m, TLeituraOficial& leitura, TGasesCalculados& amostra, TTipoRotacao Rpm,
                                TResultadoTeste& veredito, bool& julgado);
  // The sample, the speed it was taken at and its temperature, at the accelerated speed or at idle.
  static void RegistraGases(TNormativa& m, TTipoRotacao Tipo, const TGasesCalculados& Gases, uint32_t Temp,
                            uint32_t Rpm);
  // The purge of the gas pre-test: any result but 0, a cancelled purge included, ends the pre-test.
  static domain::TResultado PurgaPreTeste(TNormativa& m);
};

// TesteContinuoGases's engine-speed gauge: up to the accelerated window for a car, the idle window
// for a motorcycle, none for any other category.
TFaixaContinuo FaixaRpmContinuoBracela(TCategoriaVeiculo categoria);

// The checks of one sample, in this order: vCO2, vCOc, vHCc, vHC, vCO, vO2, vDil (above the table's
// DilMax), vDiluicao (below the reading's DiluicaoMin). No NOx, lambda or ignored variable.
void ComparaLimitesBracela(const TTabelaLimite& tabela, const TDiluicao& diluicao, TGasesCalculados& Gases,
                           std::vector<std::string>& Falhas);
// The gauge ranges without NOx and lambda; the dilution range runs from the reading's DiluicaoMin
// to the table's DilMax, and the temperature's is sent to its display, not to the gauge.
std::vector<TFaixaParam> FaixasParamsBracela(const TLimites& limites, const TTabelaLimite& tabela, double opacMax);

}  // namespace fumetra::normframework

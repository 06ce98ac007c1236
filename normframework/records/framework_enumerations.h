#pragma once
// The enumerations of the plug-in framework. They stay inside a plug-in: the result files carry
// verdicts and motives as translated texts, so only this generation's numbering matters here.
// Values that come from INI files are stored as read (cut to one byte); a value outside the list
// simply matches none of the named ones.
#include <cstdint>

#include "selveic/vehicle_enumerations.h"

namespace fumetra::normframework {

// The engine speed a phase works at: none, idle, accelerated, diesel cut-off.
enum class TTipoRotacao : uint8_t { rNil = 0, rML = 1, rMA = 2, rCorte = 3 };

// Which of the valid opacity values decides: their mean, the highest or the lowest.
enum class TOpacBy : uint8_t { opacMedia = 0, opacMax = 1, opacMin = 2 };

// Whether the idle tolerances narrow the window around the captured idle (calculated) or widen
// the vehicle's own window (additional).
enum class TTipoToleranciaML : uint8_t { tolCalculada = 0, tolAdicional = 1 };

enum class TResultadoTeste : uint8_t {
  resSemMedicao = 0,
  resNil = 1,
  resAprovado = 2,
  resReprovado = 3,
  resRejeitado = 4,
  resInterrompido = 5,
  resFinalizado = 6,
};

enum class TMotivoRepInterr : uint8_t {
  inNil = 0,
  repGases = 1,
  repInspVisual = 2,
  repRpmInstavel = 3,
  repRpmForaFaixa = 4,
  repFatorDilElevado = 5,
  repHCElevado = 6,
  repFumacaPreta = 7,
  repTempoDesaceleracao = 8,
  repAcelValidacao = 9,
  repOpacidadeElevada = 10,
  inCO2Baixo = 11,
  inHCElevado = 12,
  inFatorDilElevado = 13,
};

// Outcome of one local check: HC decontamination, engine speed, limits.
enum class TResultadoLocal : uint8_t {
  desHCElevado = 0,
  desOk = 1,
  rpmFora = 2,
  rpmInstavel = 3,
  rpmOk = 4,
  limOk = 5,
  limErro = 6,
};

}  // namespace fumetra::normframework

#pragma once
// The enumerations that the station and every plug-in share. Each is stored in one byte and
// numbered from 0 in the listed order; the ordinals of those that cross the plug-in boundary are
// taken from the boundary header, so the two can never disagree.
#include <cstdint>

#include "boundary/fumetra_plugin.h"

namespace fumetra::domain {

enum class TResultado : uint8_t {
  tErrNone = FUMETRA_tErrNone,                      // success; go on
  tErrTimeOut = FUMETRA_tErrTimeOut,                // no complete answer in time, or no instrument answered
  tErrConexPort = FUMETRA_tErrConexPort,            // the serial line failed, or no port exists
  tErrConexEcho = FUMETRA_tErrConexEcho,            // the answer was the request itself
  tErrSelBombIndisp = FUMETRA_tErrSelBombIndisp,    // output selection not available
  tResLoopInterr = FUMETRA_tResLoopInterr,          // the operator interrupted the running loop
  tResEmLoop = FUMETRA_tResEmLoop,                  // another instrument routine is running
  tResAquecido = FUMETRA_tResAquecido,              // the instrument is warm
  tAmbWarning = FUMETRA_tAmbWarning,                // a condition that stops a test
  tEstanqAprovado = FUMETRA_tEstanqAprovado,        // leak test passed
  tEstanqReprovado = FUMETRA_tEstanqReprovado,      // leak test failed
  tAutoZeroOk = FUMETRA_tAutoZeroOk,
  tAutoZeroErro = FUMETRA_tAutoZeroErro,
  tRecebFrameInvalido = FUMETRA_tRecebFrameInvalido,  // the answer belongs to another command
  tO2Erro = FUMETRA_tO2Erro,
  tO2Ok = FUMETRA_tO2Ok,
  tNACK = FUMETRA_tNACK,                            // the instrument refused the request
  tBUSY = FUMETRA_tBUSY,
  tEquipNotInic = FUMETRA_tEquipNotInic,            // opacimeter connection not initialised
  tErrHeaters = FUMETRA_tErrHeaters,
  tErrFans = FUMETRA_tErrFans,
  tErrOpac = FUMETRA_tErrOpac,
  tErrPressAutoZero = FUMETRA_tErrPressAutoZero,
  tReprovadoFumacaPreta = FUMETRA_tReprovadoFumacaPreta,  // failed for black smoke (set by a plug-in)
  tErrDesconhecido = FUMETRA_tErrDesconhecido,      // any other error
};
inline constexpr int kTResultadoCount = FUMETRA_TResultado_COUNT;

enum class TEquipamento : uint8_t {
  eqNil = 0,         // no instrument
  eqK7 = 1,          // gas analyser
  eqOpacimetro = 2,  // opacimeter
};
inline constexpr int kTEquipamentoCount = 3;

enum class TTipoTeste : uint8_t {
  Continuo = FUMETRA_Continuo,
  Oficial = FUMETRA_Oficial,
  Simples = FUMETRA_Simples,
};

enum class TCategoriaParam : uint8_t {
  Analogico = FUMETRA_Analogico,  // the gauge of a parameter panel
  Display = FUMETRA_Display,      // its numeric display
};

enum class TFuncaoEquipamento : uint8_t {
  feNil = FUMETRA_feNil,
  feAutoZero = FUMETRA_feAutoZero,
  fePurga = FUMETRA_fePurga,
  feEstanqueidade = FUMETRA_feEstanqueidade,
  feInstSensorO2 = FUMETRA_feInstSensorO2,
};

enum class TModoCount : uint8_t {
  mdTimeMile = 0,  // milliseconds left
  mdTimeSec = 1,   // seconds left
  mdPorcent = 2,   // percent done
};

enum class T_TipoMsg : uint8_t {
  tMsgAviso = FUMETRA_tMsgAviso,                // information
  tMsgErro = FUMETRA_tMsgErro,                  // error
  tMsgConfirmacao = FUMETRA_tMsgConfirmacao,    // confirmation
};

enum class TAcaoInspecao : uint8_t {
  insRejeitar = 0,  // a failed checklist rejects the test
  insReprovar = 1,  // it fails the test
};

// The ordinal of any of these enumerations.
template <class E>
constexpr uint8_t Ord(E value) {
  return static_cast<uint8_t>(value);
}

}  // namespace fumetra::domain

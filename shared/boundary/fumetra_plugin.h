/*
 * The boundary between the station (the host) and a regulation plug-in.
 *
 * This header is the whole contract; it compiles as C11 and as C++. A plug-in is a shared library
 * (library/<Name>.so) that defines exactly the 34 functions declared below and nothing else with
 * default visibility. The host loads it for one test (RTLD_NOW | RTLD_LOCAL), binds the 34 names,
 * calls SetDirInstalacao, hands one callback to each of the 23 setters, calls IniciaTeste and
 * unloads the library when IniciaTeste has returned.
 *
 * Values that cross:
 *   - enumerations and Booleans as one byte (uint8_t; Booleans 0 or 1, read as "not 0");
 *   - integers as fixed-width types, reals as double;
 *   - texts as UTF-8, zero-terminated, borrowed for the duration of the call: the callee copies
 *     what it keeps. A null text reads as empty;
 *   - arrays as a pointer and a count, borrowed for the call;
 *   - the reading record fumetra_TLeituraEquip: owned by the plug-in, filled in place by the host;
 *   - every callback as a pair of a function and an object pointer. The function receives the
 *     object as its first argument. A pair whose function is null is unassigned.
 *
 * No exception and no longjmp crosses the boundary: every export and every host handler catches
 * whatever its own code throws and answers with its failure value (tErrDesconhecido for a
 * result code). Everything runs on the host's user-interface thread; the only concurrency is
 * re-entrancy: while the plug-in waits inside a callback, the host may call the control exports.
 * Plug-ins never call setlocale: they share the process with the host.
 */
#ifndef FUMETRA_PLUGIN_H
#define FUMETRA_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define FUMETRA_STATIC_ASSERT(condition, message) static_assert(condition, message)
extern "C" {
#else
#define FUMETRA_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

#if defined(__GNUC__)
#define FUMETRA_PLUGIN_API __attribute__((visibility("default")))
#else
#define FUMETRA_PLUGIN_API
#endif

typedef uint8_t fumetra_Boolean; /* 0 false, anything else true; written as 1 */

/* ---- Enumerations (one byte each; the ordinals are binding for both sides) ---- */

/* Result of an instrument routine, of a callback or of a test. */
typedef uint8_t fumetra_TResultado;
enum {
  FUMETRA_tErrNone = 0,
  FUMETRA_tErrTimeOut = 1,
  FUMETRA_tErrConexPort = 2,
  FUMETRA_tErrConexEcho = 3,
  FUMETRA_tErrSelBombIndisp = 4,
  FUMETRA_tResLoopInterr = 5,
  FUMETRA_tResEmLoop = 6,
  FUMETRA_tResAquecido = 7,
  FUMETRA_tAmbWarning = 8,
  FUMETRA_tEstanqAprovado = 9,
  FUMETRA_tEstanqReprovado = 10,
  FUMETRA_tAutoZeroOk = 11,
  FUMETRA_tAutoZeroErro = 12,
  FUMETRA_tRecebFrameInvalido = 13,
  FUMETRA_tO2Erro = 14,
  FUMETRA_tO2Ok = 15,
  FUMETRA_tNACK = 16,
  FUMETRA_tBUSY = 17,
  FUMETRA_tEquipNotInic = 18,
  FUMETRA_tErrHeaters = 19,
  FUMETRA_tErrFans = 20,
  FUMETRA_tErrOpac = 21,
  FUMETRA_tErrPressAutoZero = 22,
  FUMETRA_tReprovadoFumacaPreta = 23,
  FUMETRA_tErrDesconhecido = 24,
  FUMETRA_TResultado_COUNT = 25
};

/* Kind of test. */
typedef uint8_t fumetra_TTipoTeste;
enum { FUMETRA_Continuo = 0, FUMETRA_Oficial = 1, FUMETRA_Simples = 2, FUMETRA_TTipoTeste_COUNT = 3 };

/* Part of a parameter panel: its gauge or its numeric display. */
typedef uint8_t fumetra_TCategoriaParam;
enum { FUMETRA_Analogico = 0, FUMETRA_Display = 1, FUMETRA_TCategoriaParam_COUNT = 2 };

/* Instrument function. */
typedef uint8_t fumetra_TFuncaoEquipamento;
enum {
  FUMETRA_feNil = 0,
  FUMETRA_feAutoZero = 1,
  FUMETRA_fePurga = 2,
  FUMETRA_feEstanqueidade = 3,
  FUMETRA_feInstSensorO2 = 4,
  FUMETRA_TFuncaoEquipamento_COUNT = 5
};

/* Kind of operator message. */
typedef uint8_t fumetra_T_TipoMsg;
enum { FUMETRA_tMsgAviso = 0, FUMETRA_tMsgErro = 1, FUMETRA_tMsgConfirmacao = 2, FUMETRA_T_TipoMsg_COUNT = 3 };

/* ---- The reading record ----
 * One instrument reading. The plug-in owns it and passes it to SolicitaGetData or
 * SolicitaGetDataOpa; the host fills it in place. Gases: HC and NOx in ppm, CO, CO2 and O2 in
 * percent by volume; DateTime a day count from 30/12/1899 with the time of day as fraction;
 * opacity as absorption coefficient k (1/m) and percent N, current and peak; engine speed in rpm
 * and engine temperature in degrees Celsius. */
typedef struct fumetra_TLeituraEquip {
  double HC;
  double CO;
  double CO2;
  double O2;
  double NOx;
  double DateTime;
  fumetra_Boolean Aprovado;
  uint8_t reserved[7]; /* explicit padding; written as zeros */
  double OpacInst;
  double OpacInstPico;
  double OpacPorc;
  double OpacPorcPico;
  uint32_t Rpm;
  uint32_t Temp;
} fumetra_TLeituraEquip;

FUMETRA_STATIC_ASSERT(sizeof(double) == 8, "reals are 64-bit IEEE numbers");
FUMETRA_STATIC_ASSERT(sizeof(fumetra_TLeituraEquip) == 96, "reading record size");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, HC) == 0, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, CO) == 8, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, CO2) == 16, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, O2) == 24, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, NOx) == 32, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, DateTime) == 40, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, Aprovado) == 48, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, OpacInst) == 56, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, OpacInstPico) == 64, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, OpacPorc) == 72, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, OpacPorcPico) == 80, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, Rpm) == 88, "reading record layout");
FUMETRA_STATIC_ASSERT(offsetof(fumetra_TLeituraEquip, Temp) == 92, "reading record layout");

/* ---- Arrays (borrowed for the call) ---- */
typedef struct fumetra_TextArray {
  const char* const* items;
  uint32_t count;
} fumetra_TextArray;

typedef struct fumetra_RealArray {
  const double* items;
  uint32_t count;
} fumetra_RealArray;

/* ---- The 23 callbacks (host handlers the plug-in calls) ----
 * Results: fumetra_TResultado a result code; fumetra_Boolean; uint32_t the pressed button of a
 * message (1 OK, 2 Cancel) or the outcome of a checklist; int32_t the modal result of an option
 * screen (selector: 1 next, 2 cancel, 4 back, anything else asks the same step again). */
typedef void (*fumetra_TOnDllClearParams)(void* object);
typedef void (*fumetra_TOnDllProcessaMensagens)(void* object);
typedef fumetra_TResultado (*fumetra_TOnDllSolicitaLeituraContinua)(void* object);
typedef fumetra_TResultado (*fumetra_TOnDllSolicitaResetData)(void* object);
typedef fumetra_Boolean (*fumetra_TOnDllBombaPronta)(void* object);
typedef fumetra_TResultado (*fumetra_TOnDllSolicitaGetData)(void* object, fumetra_TLeituraEquip* leitura,
                                                             fumetra_Boolean atualizaRpmTemp);
typedef fumetra_TResultado (*fumetra_TOnDllSolicitaGetDataOpa)(void* object, fumetra_TLeituraEquip* leitura,
                                                                fumetra_Boolean atualizaRpmTemp, fumetra_Boolean pico);
typedef uint32_t (*fumetra_TOnDllMsg)(void* object, const char* msg, fumetra_T_TipoMsg tipo);
typedef void (*fumetra_TOnDllCarregaParams)(void* object, fumetra_TTipoTeste tipoTeste);
/* cor: the banner colour the plug-in asks for; contador: milliseconds on the counter, -1 none. */
typedef fumetra_Boolean (*fumetra_TOnDllMsgOficial)(void* object, const char* msg, int32_t cor, int32_t contador);
typedef void (*fumetra_TOnDllClearMsg)(void* object);
typedef fumetra_Boolean (*fumetra_TOnDllSetFaixaParam)(void* object, const char* param, fumetra_TCategoriaParam catParam,
                                                        double limInf, double limSup);
typedef void (*fumetra_TOnDllPiscaParam)(void* object, const char* param, fumetra_Boolean pisca);
typedef fumetra_Boolean (*fumetra_TOnDllAtualizaCalculados)(void* object, fumetra_TextArray variaveis,
                                                             fumetra_RealArray valores);
typedef fumetra_TResultado (*fumetra_TOnDllEquipamento)(void* object, fumetra_TFuncaoEquipamento funcao, uint32_t tempoMs);
typedef void (*fumetra_TOnDllFinalizaLeitura)(void* object);
typedef fumetra_TResultado (*fumetra_TOnDllSolicitaBomba)(void* object, fumetra_Boolean status,
                                                           fumetra_TFuncaoEquipamento funcao);
typedef fumetra_TResultado (*fumetra_TOnDllVerificaEquipamento)(void* object);
typedef uint32_t (*fumetra_TOnDllSolicitaPreInspecao)(void* object, const char* xmlOrigem, const char* iniResultado);
typedef void (*fumetra_TOnDllMostraPaineis)(void* object, fumetra_Boolean analogico, fumetra_Boolean parametros);
typedef void (*fumetra_TOnDllShowResultado)(void* object, uint32_t codigo);
typedef int32_t (*fumetra_TOnDllSolicitaSelecionador)(void* object, const char* dirNorma, const char* node);
typedef int32_t (*fumetra_TOnDllSolicitaForm)(void* object, const char* node, fumetra_Boolean libraryNorma,
                                               const char* iniResultado);

/* ---- The 34 exports ---- */

/* Control functions. */
FUMETRA_PLUGIN_API void SetDirInstalacao(const char* dir);
FUMETRA_PLUGIN_API fumetra_TResultado IniciaTeste(void);
FUMETRA_PLUGIN_API void Interrompe(void);
FUMETRA_PLUGIN_API void SalvaContinuo(void);
FUMETRA_PLUGIN_API void SetPausa(fumetra_Boolean value);
FUMETRA_PLUGIN_API fumetra_Boolean GetPausa(void);
FUMETRA_PLUGIN_API void SetRpmEnabled(fumetra_Boolean value);
FUMETRA_PLUGIN_API void SetTempEnabled(fumetra_Boolean value);
FUMETRA_PLUGIN_API fumetra_Boolean GetRpmEnabled(void);
FUMETRA_PLUGIN_API fumetra_Boolean GetTempEnabled(void);
FUMETRA_PLUGIN_API fumetra_Boolean GetCaptacaoRPM(void);

/* Callback setters: each stores the pair (function, object), replacing what was there. */
FUMETRA_PLUGIN_API void SetOnDllSolicitaLeituraContinua(fumetra_TOnDllSolicitaLeituraContinua fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllSolicitaResetData(fumetra_TOnDllSolicitaResetData fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllSolicitaGetData(fumetra_TOnDllSolicitaGetData fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllSolicitaGetDataOpa(fumetra_TOnDllSolicitaGetDataOpa fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllBombaPronta(fumetra_TOnDllBombaPronta fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllMsg(fumetra_TOnDllMsg fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllCarregaParams(fumetra_TOnDllCarregaParams fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllMsgOficial(fumetra_TOnDllMsgOficial fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllClearMsg(fumetra_TOnDllClearMsg fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllSetFaixaParam(fumetra_TOnDllSetFaixaParam fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllPiscaParam(fumetra_TOnDllPiscaParam fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllAtualizaCalculados(fumetra_TOnDllAtualizaCalculados fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllEquipamento(fumetra_TOnDllEquipamento fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllFinalizaLeitura(fumetra_TOnDllFinalizaLeitura fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllSolicitaBomba(fumetra_TOnDllSolicitaBomba fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllVerificaEquipamento(fumetra_TOnDllVerificaEquipamento fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllSolicitaPreInspecao(fumetra_TOnDllSolicitaPreInspecao fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllMostraPaineis(fumetra_TOnDllMostraPaineis fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllShowResultado(fumetra_TOnDllShowResultado fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllProcessaMensagens(fumetra_TOnDllProcessaMensagens fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllClearParams(fumetra_TOnDllClearParams fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllSolicitaSelecionador(fumetra_TOnDllSolicitaSelecionador fn, void* object);
FUMETRA_PLUGIN_API void SetOnDllSolicitaForm(fumetra_TOnDllSolicitaForm fn, void* object);

/* The 34 export names in the host's lookup order, as an X-macro: X(name). The build derives the
 * plug-ins' export list from it, and the host binds by it. */
#define FUMETRA_PLUGIN_CONTROL_EXPORTS(X)                                                        \
  X(SetDirInstalacao) X(IniciaTeste) X(Interrompe) X(SalvaContinuo) X(SetPausa) X(GetPausa)     \
  X(SetRpmEnabled) X(SetTempEnabled) X(GetRpmEnabled) X(GetTempEnabled) X(GetCaptacaoRPM)

/* The 23 callbacks by event name, in the order the host hands them over: X(event). The setter of
 * an event is SetOnDll<event>, its function type fumetra_TOnDll<event>. */
#define FUMETRA_PLUGIN_CALLBACKS(X)                                                              \
  X(SolicitaLeituraContinua) X(SolicitaResetData) X(SolicitaGetData) X(SolicitaGetDataOpa)      \
  X(BombaPronta) X(Msg) X(CarregaParams) X(MsgOficial) X(ClearMsg) X(SetFaixaParam)            \
  X(PiscaParam) X(AtualizaCalculados) X(Equipamento) X(FinalizaLeitura) X(SolicitaBomba)        \
  X(VerificaEquipamento) X(SolicitaPreInspecao) X(MostraPaineis) X(ShowResultado)               \
  X(ProcessaMensagens) X(ClearParams) X(SolicitaSelecionador) X(SolicitaForm)

#define FUMETRA_PLUGIN_EXPORT_COUNT 34

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* FUMETRA_PLUGIN_H */

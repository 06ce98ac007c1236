#pragma once
// The 23 callbacks through which a plug-in calls its host, as C++ method types. A callback is
// unassigned while its function is empty. On the plug-in side they are filled from the pairs the
// host hands to the setters (boundary/callback_slots.h); on the host side they hold the handlers
// that the binder hands over (pluginhost/callback_binding.h). Texts are UTF-8.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "domain/enumerations.h"
#include "domain/leitura_equip.h"

namespace fumetra::domain {

using TOnDllClearParams = std::function<void()>;
using TOnDllProcessaMensagens = std::function<void()>;
using TOnDllSolicitaLeituraContinua = std::function<TResultado()>;
using TOnDllSolicitaResetData = std::function<TResultado()>;
using TOnDllBombaPronta = std::function<bool()>;
using TOnDllSolicitaGetData = std::function<TResultado(TLeituraEquip& _Leitura, bool _AtualizaRpmTemp)>;
using TOnDllSolicitaGetDataOpa =
    std::function<TResultado(TLeituraEquip& _Leitura, bool _AtualizaRpmTemp, bool _Pico)>;
// Result: the pressed button (1 OK, 2 Cancel). Also the drivers' operator-message event.
using TOnDllMsg = std::function<uint32_t(const std::string& _Msg, T_TipoMsg _Tipo)>;
using TOnDllCarregaParams = std::function<void(TTipoTeste _TipoTeste)>;
// Cor: the banner colour asked for; _Contador: milliseconds on the counter, -1 for none.
using TOnDllMsgOficial = std::function<bool(const std::string& _Msg, int32_t Cor, int32_t _Contador)>;
using TOnDllClearMsg = std::function<void()>;
using TOnDllSetFaixaParam =
    std::function<bool(const std::string& _Param, TCategoriaParam _CatParam, double _LimInf, double _LimSup)>;
using TOnDllPiscaParam = std::function<void(const std::string& _Param, bool _Pisca)>;
using TOnDllAtualizaCalculados =
    std::function<bool(std::span<const std::string> _Variaveis, std::span<const double> _Valores)>;
using TOnDllEquipamento = std::function<TResultado(TFuncaoEquipamento _Funcao, uint32_t _TempoMs)>;
using TOnDllFinalizaLeitura = std::function<void()>;
using TOnDllSolicitaBomba = std::function<TResultado(bool Status, TFuncaoEquipamento _Funcao)>;
using TOnDllVerificaEquipamento = std::function<TResultado()>;
// Result: the checklist outcome (2: the operator cancelled).
using TOnDllSolicitaPreInspecao = std::function<uint32_t(const std::string& _XmlOrigem, const std::string& _IniResultado)>;
using TOnDllMostraPaineis = std::function<void(bool _Analogico, bool _Parametros)>;
using TOnDllShowResultado = std::function<void(uint32_t _Codigo)>;
// Result: 1 next step, 2 cancelled, 4 back; anything else asks the same step again.
using TOnDllSolicitaSelecionador = std::function<int32_t(const std::string& _DirNorma, const std::string& _Node)>;
using TOnDllSolicitaForm =
    std::function<int32_t(const std::string& _Node, bool _LibraryNorma, const std::string& _IniResultado)>;

// One of each, named after the event. The plug-in's engine keeps them as its callback slots;
// a host keeps its handlers in one.
struct TDllCallbacks {
  TOnDllClearParams OnDllClearParams;
  TOnDllProcessaMensagens OnDllProcessaMensagens;
  TOnDllSolicitaLeituraContinua OnDllSolicitaLeituraContinua;
  TOnDllSolicitaResetData OnDllSolicitaResetData;
  TOnDllSolicitaGetData OnDllSolicitaGetData;
  TOnDllSolicitaGetDataOpa OnDllSolicitaGetDataOpa;
  TOnDllBombaPronta OnDllBombaPronta;
  TOnDllMsg OnDllMsg;
  TOnDllCarregaParams OnDllCarregaParams;
  TOnDllMsgOficial OnDllMsgOficial;
  TOnDllClearMsg OnDllClearMsg;
  TOnDllSetFaixaParam OnDllSetFaixaParam;
  TOnDllPiscaParam OnDllPiscaParam;
  TOnDllAtualizaCalculados OnDllAtualizaCalculados;
  TOnDllEquipamento OnDllEquipamento;
  TOnDllFinalizaLeitura OnDllFinalizaLeitura;
  TOnDllSolicitaBomba OnDllSolicitaBomba;
  TOnDllVerificaEquipamento OnDllVerificaEquipamento;
  TOnDllSolicitaPreInspecao OnDllSolicitaPreInspecao;
  TOnDllMostraPaineis OnDllMostraPaineis;
  TOnDllShowResultado OnDllShowResultado;
  TOnDllSolicitaSelecionador OnDllSolicitaSelecionador;
  TOnDllSolicitaForm OnDllSolicitaForm;
};

}  // namespace fumetra::domain

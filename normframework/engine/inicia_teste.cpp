// The frame of every test: selection, the branch of the chosen test type, and the cleanup that
// runs whatever happened. No exception leaves it: an error inside the engine (or a host handler
// that throws in-process) is shown to the operator and the test ends with the generation's code of an unknown error.
#include <exception>
#include <string>
#include <vector>

#include "config/conf_geral.h"
#include "engine/callbacks_obrigatorios.h"
#include "engine/normativa.h"
#include "limits/falha_limites.h"
#include "limits/texto_falha_limites.h"
#include "results/modelos_rel.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

using domain::TResultado;

namespace {

// "<text> 9, 12": the message and the unknown codes.
std::string TextoCombustiveisDesconhecidos(std::string texto, const std::vector<int32_t>& codigos) {
  for (size_t i = 0; i < codigos.size(); ++i) texto += (i == 0 ? " " : ", ") + std::to_string(codigos[i]);
  return texto;
}

// Runs one cleanup step; a failing step must not keep the next ones from running.
template <class F>
void Passo(F&& passo) noexcept {
  try {
    passo();
  } catch (...) {
  }
}

}  // namespace

TResultado TNormativa::IniciaTeste() {
  // A second start from inside a callback would release the running test's readings under it.
  if (fEmTeste) return TResultado::tResEmLoop;
  fEmTeste = true;
  TResultado resultado = ErroDesconhecido();
  try {
    if (CallbacksObrigatoriosAtribuidos(fCallbacks)) resultado = ExecutaTeste();
  } catch (const ELimitesInvalidos& erro) {
    // Limits that cannot serve an official test: nothing was measured against them, nothing saved.
    Passo([&] { MostraErro(TextoFalhaLimites(erro.Falha(), [this](std::string_view k) { return GetMensagem(k); })); });
    resultado = TResultado::tResLoopInterr;
  } catch (const EModeloInvalido& erro) {
    // A template the save needs that cannot serve: nothing was measured, nothing saved.
    Passo([&] {
      MostraErro(GetMensagem("msgModeloResultadoInvalido") + "\r" + erro.Falha().Modelo + "\r" + erro.Falha().Motivo);
    });
    resultado = TResultado::tResLoopInterr;
  } catch (const std::exception& erro) {
    Passo([&] { MostraErro(erro.what()); });
    resultado = ErroDesconhecido();
  } catch (...) {
    Passo([&] { MostraErro("?"); });
    resultado = ErroDesconhecido();
  }
  fRamo = TRamo::Nenhum;
  EncerraTeste();
  fEmTeste = false;
  return resultado;
}

TResultado TNormativa::ExecutaTeste() {
  fLeiturasOficiais.clear();
  fGeral = std::make_unique<TGeral>();
  // A selection that was cancelled, or left without the vehicle ready, runs no test.
  if (!PreparaTeste()) return TResultado::tResLoopInterr;
  // Answers that name a fuel the regulation does not know (a stale or edited answers file): nothing
  // is measured under a fuel the operator did not choose, of any kind of test.
  if (!fCombustiveisDesconhecidos.empty()) {
    MostraErro(TextoCombustiveisDesconhecidos(GetMensagem("msgCombustivelDesconhecido"), fCombustiveisDesconhecidos));
    return TResultado::tResLoopInterr;
  }
  // A test type that names none of the three runs nothing and ends normally.
  TResultado resultado = TResultado::tErrNone;
  switch (TSelVeic::GI().TipoTeste()) {
    case domain::TTipoTeste::Continuo:
      fCallbacks.OnDllMostraPaineis(true, true);
      fRamo = TRamo::Continuo;
      resultado = ExecutaContinuo();
      break;
    case domain::TTipoTeste::Oficial:
      fRamo = TRamo::Oficial;
      resultado = ExecutaOficial();
      break;
    case domain::TTipoTeste::Simples:
      fCallbacks.OnDllMostraPaineis(true, true);
      fRamo = TRamo::Simples;
      resultado = ExecutaSimples();
      break;
  }
  fRamo = TRamo::Nenhum;
  if (resultado == TResultado::tErrNone) fCallbacks.OnDllSolicitaBomba(false, domain::TFuncaoEquipamento::feNil);
  return resultado;
}

void TNormativa::EncerraTeste() {
  // Only the assigned ones: a host that was refused may lack some of them.
  Passo([&] {
    if (fCallbacks.OnDllMostraPaineis) fCallbacks.OnDllMostraPaineis(false, false);
  });
  Passo([&] {
    if (fCallbacks.OnDllClearMsg) fCallbacks.OnDllClearMsg();
  });
  Passo([&] {
    if (fCallbacks.OnDllFinalizaLeitura) fCallbacks.OnDllFinalizaLeitura();
  });
  LiberaLeituras();
}

}  // namespace fumetra::normframework

// TOpacimetro: construction, the library binding, the port search, the end of the connection, the
// conversion of library codes and the reaction to them.
#include "opacimetro/opacimetro.h"

#include <string>

#include "config/conf_geral.h"
#include "log/log.h"
#include "messages/exibicao_mensagens.h"
#include "opacimetro/converte_retorno.h"
#include "opacimetro/nevoa.h"

namespace fumetra::services::opacimetro {

using fumetra::domain::Ord;

namespace {

// The support window's procedure handed to the libraries: every message is answered with 1 and
// otherwise ignored. Turvalink_2 calls it on its own event thread, so it touches nothing.
intptr_t OpaWndProc(void*, uint32_t, uintptr_t, intptr_t) { return 1; }

// Created on first use and shared by GI and DefineGI, so that both work on the same instance.
std::unique_ptr<TOpacimetro>& Singleton() {
  static std::unique_ptr<TOpacimetro> instancia;
  return instancia;
}

std::string NumeroTexto(int64_t valor) { return std::to_string(valor); }

}  // namespace

// Both bindings are created even when a library file cannot be loaded; users must ask Carregada,
// as Selecionada and TentaPorta do.
OpaAmbiente AmbienteDaInstalacao(const std::string& dirInstalacao) {
  OpaAmbiente ambiente;
  ambiente.nevoa2 = std::make_unique<TNevoa2>(dirInstalacao + "\\bin\\library_opa\\Turvalink_2.dll");
  ambiente.nevoa1 = std::make_unique<TNevoa1>(dirInstalacao + "\\bin\\library_opa\\Turvalink_1.dll");
  return ambiente;
}

TOpacimetro::TOpacimetro(int32_t instancia, OpaAmbiente ambiente) : ambiente_(std::move(ambiente)), vHInst(instancia) {
  fStatus.Zero = true;
}

TOpacimetro::~TOpacimetro() = default;

// Builds the default instance only when none is set, so a DefineGI made earlier keeps the
// installation's libraries from being loaded.
TOpacimetro& TOpacimetro::GI() {
  auto& instancia = Singleton();
  if (!instancia) {
    instancia = std::make_unique<TOpacimetro>(0, AmbienteDaInstalacao(fumetra::config::TConfGeral::GI().DirInstalacao()));
  }
  return *instancia;
}

// The previous instance is destroyed, so references obtained from GI before this call must no
// longer be used. After a null pointer the next GI builds the default instance again.
void TOpacimetro::DefineGI(std::unique_ptr<TOpacimetro> opacimetro) { Singleton() = std::move(opacimetro); }

TLog& TOpacimetro::log() { return ambiente_.log != nullptr ? *ambiente_.log : TLog::GetInstance(); }

void TOpacimetro::Log(const std::string& nome, const std::string& valor) { log().AdicionaLog({nome}, {valor}); }

TResultado TOpacimetro::ConverteRetorno(int32_t codigo) {
  const TResultado resultado = MapeiaRetorno(codigo);
  // An unknown code is shown on screen with its raw number, because the result it maps to no
  // longer tells which code it was.
  if (!RetornoConhecido(codigo)) {
    if (TExibicaoMensagens* exibicao = ExibicaoMensagens()) exibicao->ShowMessage("CODE: " + NumeroTexto(codigo));
  }
  if (resultado != TResultado::tErrNone) Log("CodError: ", NumeroTexto(Ord(resultado)));
  return resultado;
}

// Null covers both no selection and a library that did not load, so callers need a single test.
TBibliotecaOpa* TOpacimetro::Selecionada() {
  TBibliotecaOpa* biblioteca = nullptr;
  if (vEquipSel == TEquipSel::Nevoa1) biblioteca = ambiente_.nevoa1.get();
  if (vEquipSel == TEquipSel::Nevoa2) biblioteca = ambiente_.nevoa2.get();
  return biblioteca != nullptr && biblioteca->Carregada() ? biblioteca : nullptr;
}

// Returns true only when the library accepted the port, and changes the connection fields only
// then. chamou is set once a call came back, even with an error, so that the search can tell a
// refusal from having no library to ask.
bool TOpacimetro::TentaPorta(TBibliotecaOpa* biblioteca, TEquipSel sel, const std::string& porta, bool encerrar,
                             TResultado& resultado, bool& chamou) {
  if (biblioteca == nullptr || !biblioteca->Carregada()) return false;
  int32_t codigo = 0;
  try {
    codigo = biblioteca->IniciaOpacimetro(vHInst, porta, &OpaWndProc, &vJanelaSuporte, &vCodigoMsg);
  } catch (...) {
    return false;
  }
  chamou = true;
  resultado = ConverteRetorno(codigo);
  if (resultado != TResultado::tErrNone) return false;
  vEquipamento = sel == TEquipSel::Nevoa1 ? "Nevoa1" : "Nevoa2";
  vPorta = porta;
  vEquipSel = sel;
  vLigado = true;
  // Closes the library again after a mere search, but vLigado, vPorta and vEquipSel keep what was
  // found. An exception while closing does not undo the find.
  if (encerrar) {
    try {
      biblioteca->FinalizaOpacimetro(kTempoFinaliza);
    } catch (...) {
      Log("except", "TOpacimetro.IdentificaOpacimetro");
    }
  }
  return true;
}

TResultado TOpacimetro::IdentificaOpacimetro(bool encerrar) {
  // In debug mode the connection is only pretended: no library is called and no event is raised.
  if (fDebug) {
    vLigado = true;
    Conectado = true;
    return TResultado::tErrNone;
  }
  vEquipamento.clear();
  vLigado = false;
  vLeituraContinua = false;
  TResultado resultado = TResultado::tErrNone;
  bool chamou = false;
  // Both libraries on every port: this platform's Turvalink_2 serves any system version.
  for (int numero = 1; numero <= kUltimaPorta && !vLigado; ++numero) {
    const std::string porta = "COM" + NumeroTexto(numero);
    if (TentaPorta(ambiente_.nevoa1.get(), TEquipSel::Nevoa1, porta, encerrar, resultado, chamou)) break;
    TentaPorta(ambiente_.nevoa2.get(), TEquipSel::Nevoa2, porta, encerrar, resultado, chamou);
  }
  Conectado = vLigado;
  // When nothing is found, both fTimeOut and OnDesligado are called, in this order.
  if (!vLigado && fTimeOut) fTimeOut();
  if (vLigado) {
    if (OnLigado) OnLigado();
  } else if (OnDesligado) {
    OnDesligado();
  }
  // No library could be asked at all: nothing was found, which is never a success.
  return chamou ? resultado : TResultado::tErrTimeOut;
}

// The state is reset and OnDesligado raised even when no library is selected or the library call
// throws, so callers can rely on being disconnected afterwards.
void TOpacimetro::FinalizaOpacimetro() {
  vLeituraContinua = false;
  try {
    if (TBibliotecaOpa* biblioteca = Selecionada()) {
      const int32_t codigo = biblioteca->FinalizaOpacimetro(kTempoFinaliza);
      const TResultado resultado = ConverteRetorno(codigo);
      log().AdicionaLog({"_CodRet", "vResRetorno"}, {NumeroTexto(codigo), NumeroTexto(Ord(resultado))});
    }
  } catch (...) {
    Log("except", "TOpacimetro.FinalizaOpacimetro");
  }
  vLigado = false;
  Conectado = false;
  fStatus.Zero = true;
  if (OnDesligado) OnDesligado();
}

void TOpacimetro::AnalisaRetorno(int32_t codigo, int metodo) {
  try {
    // Widened to 64 bits before the sign is changed, since the lowest int32_t has no positive
    // counterpart in that type. Code -29 gives 29.
    const uint32_t absoluto = static_cast<uint32_t>(codigo < 0 ? -static_cast<int64_t>(codigo) : codigo);
    switch (codigo) {
      case -29:
      case -26:
      case -25:
      case -24:
      case -23:
        Log("CodRetorno", NumeroTexto(absoluto));
        FinalizaOpacimetro();
        if (OnErro) OnErro(absoluto, "Erro de comunicação");
        break;
      case -18:
        // For metodo 2 a time-out is ignored: nothing is logged and the connection stays.
        if (metodo == 2) break;
        // The connection is ended only when a handler is set, and before the handler runs, so the
        // handler already sees the disconnected state.
        if (fTimeOut) {
          FinalizaOpacimetro();
          fTimeOut();
        }
        Log("CodRetorno", "18");
        break;
      case -13:
      case -30:
        Log("CodRetorno", NumeroTexto(absoluto));
        // Code -30 is only logged, whatever the metodo; -13 is tolerated in the same way for
        // metodo 3.
        if (codigo == -30 || metodo == 3) break;
        // For metodo 1 the meter is closed and searched for again; false leaves the library open
        // on the port that is found.
        if (metodo == 1) {
          FinalizaOpacimetro();
          IdentificaOpacimetro(false);
        } else {
          Log("CodRetorno", NumeroTexto(absoluto));
          FinalizaOpacimetro();
          if (OnErro) OnErro(absoluto, "Erro na Inicialização");
        }
        break;
      default:
        break;
    }
  } catch (...) {
    Log("except", "AnalisaRetorno");
  }
}

// Only lowers the flag and returns at once; it does not wait for a loop to end.
void TOpacimetro::InterromperLoop() {
  Log("In", "InterromperLoop");
  fLoop = false;
}

// Adds the notification to InterromperLoop. The connection itself is not ended here.
void TOpacimetro::Cancela() {
  InterromperLoop();
  if (OnInterrompido) OnInterrompido();
}

}  // namespace fumetra::services::opacimetro

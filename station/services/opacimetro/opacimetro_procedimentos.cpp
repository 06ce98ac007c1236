// TOpacimetro: the warm-up wait, the auto-zero, the readings, the reference-filter calibration and
// the continuous reading.
#include <functional>

#include "log/log.h"
#include "opacimetro/opacimetro.h"
#include "runtime/espera.h"
#include "runtime/runtime.h"

namespace fumetra::services::opacimetro {

using fumetra::domain::T_TipoMsg;

namespace {

// A guarded library call: nothing when it raised an exception.
std::optional<int32_t> Protegida(const std::function<int32_t()>& chamada) {
  // An exception becomes an empty result, which no integer code can imitate, so ComNovaBusca can
  // answer tErrDesconhecido without giving ConverteRetorno an invented code.
  try {
    return chamada();
  } catch (...) {
    return std::nullopt;
  }
}

// VerificaAquecimento reports a warm instrument as tResAquecido, but in debug mode it returns
// tErrNone without asking, so both let a routine go on.
bool AquecidoOuPronto(TResultado r) { return r == TResultado::tErrNone || r == TResultado::tResAquecido; }

}  // namespace

// With no library selected, chamada never runs and the result is still tErrNone, so that result
// alone does not prove that chamada wrote its outputs. The first call is not counted as a search:
// with kMaxNovasBuscas at 3, chamada runs at most four times.
TResultado TOpacimetro::ComNovaBusca(const std::function<std::optional<int32_t>(TBibliotecaOpa&)>& chamada) {
  TBibliotecaOpa* biblioteca = Selecionada();
  if (biblioteca == nullptr) return TResultado::tErrNone;
  std::optional<int32_t> codigo = chamada(*biblioteca);
  if (!codigo) return TResultado::tErrDesconhecido;
  TResultado resultado = ConverteRetorno(*codigo);
  // Not initialised: the connection was lost; find the opacimeter again and repeat, as long as
  // the search finds it (an unplugged instrument must not keep the station searching for ever).
  for (int buscas = 0; resultado == TResultado::tEquipNotInic && buscas < kMaxNovasBuscas; ++buscas) {
    // The search's own result is dropped. vLigado tells whether the instrument was found, and the
    // library pointer is fetched anew because the search can select the other library. If nothing
    // was found, the loop ends with tEquipNotInic still in resultado.
    IdentificaOpacimetro(false);
    biblioteca = vLigado ? Selecionada() : nullptr;
    if (biblioteca == nullptr) break;
    codigo = chamada(*biblioteca);
    if (!codigo) return TResultado::tErrDesconhecido;
    resultado = ConverteRetorno(*codigo);
  }
  return resultado;
}

TResultado TOpacimetro::EmAquecimento(bool& Aquecimento) {
  int32_t status = 0;
  // ComNovaBusca may run this more than once, so status is cleared on each run; a value left by a
  // failed attempt would otherwise count as the answer.
  const TResultado resultado = ComNovaBusca([&status](TBibliotecaOpa& b) -> std::optional<int32_t> {
    status = 0;
    return b.StatusOpacimetro(status);
  });
  Aquecimento = status == 1;
  return resultado;
}

TResultado TOpacimetro::VerificaAquecimento() {
  if (fDebug) return TResultado::tErrNone;
  auto& runtime = fumetra::runtime::Current();
  TResultado resultado = TResultado::tErrNone;
  try {
    // fLoop is shared with AutoZeroSimulado, so one wait runs at a time. A handler that Pump runs
    // can call in here again and gets tResEmLoop instead of a nested wait.
    if (fLoop) {
      resultado = TResultado::tResEmLoop;
    } else {
      fLoop = true;
      bool aquecendo = false;
      resultado = EmAquecimento(aquecendo);
      // Nothing has been announced yet, so a failed first query leaves without events; only fLoop
      // has to be released.
      if (resultado != TResultado::tErrNone) {
        fLoop = false;
        return resultado;
      }
      if (aquecendo) {
        if (OnAquecimento) OnAquecimento(true);
      } else {
        resultado = TResultado::tResAquecido;
      }
      while (aquecendo) {
        // The wait is ended from outside by clearing fLoop. It is tested here because the
        // OnAquecimento handler may have cleared it already, and again after Pump, where a
        // button's handler runs.
        if (!fLoop) {
          resultado = TResultado::tResLoopInterr;
          break;
        }
        // When the query throws, resultado is still tErrNone and aquecendo still true, so the loop
        // just asks again in the next round.
        try {
          resultado = EmAquecimento(aquecendo);
        } catch (...) {
          Log("except", "Loop_VerificaAquecimento");
        }
        if (resultado != TResultado::tErrNone) break;
        runtime.Pump();
        if (!fLoop) {
          resultado = TResultado::tResLoopInterr;
          break;
        }
        if (aquecendo) runtime.Sleep(kPausaAquecimentoMs);
      }
      fLoop = false;
    }
    // A wait that ended by itself leaves tErrNone; callers get tResAquecido whether or not they
    // had to wait. Interruptions and errors pass through unchanged.
    if (AquecidoOuPronto(resultado)) resultado = TResultado::tResAquecido;
    if (OnAquecimento) OnAquecimento(false);
    if (OnEndCount) OnEndCount();
  } catch (...) {
    // A throwing event handler must not leave fLoop set, or each later wait would be refused with
    // tResEmLoop.
    fLoop = false;
    Log("except", "VerificaAquecimento");
  }
  return resultado;
}

TResultado TOpacimetro::AutoZeroSimulado() {
  auto& runtime = fumetra::runtime::Current();
  fLoop = true;
  const uint64_t inicio = runtime.TickMs();
  uint64_t ultimaContagem = inicio;
  // The callback's result keeps the wait alive, so clearing fLoop ends it early, and fLoop is
  // tested before OnCount so that a cancelled wait reports no more time. 5000 ms after the start
  // OnCount gets 10000; a late tick past 15000 gets 0, as the unsigned subtraction would wrap.
  const bool completo = fumetra::runtime::EsperaBombeando(runtime, kAutoZeroSimuladoMs, [&] {
    const uint64_t agora = runtime.TickMs();
    if (fLoop && OnCount && agora - ultimaContagem >= kPassoContagemMs) {
      ultimaContagem = agora;
      const uint64_t passado = agora - inicio;
      OnCount(passado >= kAutoZeroSimuladoMs ? 0 : static_cast<uint32_t>(kAutoZeroSimuladoMs - passado),
              fumetra::domain::TModoCount::mdTimeMile);
    }
    return fLoop;
  });
  fLoop = false;
  return completo ? TResultado::tErrNone : TResultado::tResLoopInterr;
}

TResultado TOpacimetro::AutoZero() {
  TResultado resultado = TResultado::tErrNone;
  try {
    if (fDebug) {
      // Another wait runs: as with the instrument, the zero does not start.
      if (fLoop) return TResultado::tResEmLoop;
      // The whole time first, so that the count-down shows it as soon as it shows.
      if (OnCount) OnCount(kAutoZeroSimuladoMs, fumetra::domain::TModoCount::mdTimeMile);
      if (OnAutoZero) OnAutoZero(true);
      resultado = AutoZeroSimulado();
    } else {
      const TResultado aquecimento = VerificaAquecimento();
      // Leaving here keeps fStatus.Zero as it was, so a due zero stays due for the next reading,
      // and OnAutoZero is not raised.
      if (!AquecidoOuPronto(aquecimento)) return aquecimento;
      if (OnAutoZero) OnAutoZero(true);
      // Protegida turns an exception into a result, so the closing OnAutoZero(false) below still
      // runs.
      resultado = ComNovaBusca([](TBibliotecaOpa& b) { return Protegida([&b] { return b.AutoZero(); }); });
    }
    // The zero is no longer due once one ran, whoever listens.
    fStatus.Zero = false;
    if (OnAutoZero) {
      OnAutoZero(false);
      if (OnEndCount) OnEndCount();
    }
  } catch (...) {
    Log("except", "AutoZero");
  }
  // Success is reported as tAutoZeroOk; tErrNone is never returned, so callers must not test for
  // it.
  return resultado == TResultado::tErrNone ? TResultado::tAutoZeroOk : resultado;
}

TResultado TOpacimetro::LeValores(bool pico, const char* rotina,
                                  const std::function<std::optional<int32_t>(TBibliotecaOpa&)>& medicao) {
  // Without a connection vMedicoes keeps its earlier values and OnLeitura is not raised, though
  // the result is tErrNone. This holds in debug mode too.
  if (!vLigado) return TResultado::tErrNone;
  TResultado resultado = TResultado::tErrNone;
  try {
    resultado = VerificaAquecimento();
    if (!AquecidoOuPronto(resultado)) return resultado;
    // The result of this zero is not examined: the reading goes on even if the zero was
    // interrupted.
    if (fStatus.Zero) AutoZero();
    // In debug mode the handler is given vMedicoes to fill in place of the library, and pico tells
    // it which set is wanted.
    if (fDebug) {
      if (fOnGetDebugOpa) fOnGetDebugOpa(vMedicoes, pico);
      resultado = TResultado::tErrNone;
    } else {
      resultado = ComNovaBusca(medicao);
    }
    // A current reading is announced only when it arrived; a peak reading always.
    if ((pico || resultado == TResultado::tErrNone) && OnLeitura) OnLeitura();
  } catch (...) {
    Log("except", rotina);
  }
  return resultado;
}

TResultado TOpacimetro::ObterValores() {
  return LeValores(false, "ObterValores", [this](TBibliotecaOpa& b) {
    auto& m = vMedicoes;
    // Two measurements are made. This one writes temperature, opacity and speed straight into
    // vMedicoes, and even if it fails the second one runs; only the second decides the result.
    const auto leitura = Protegida([&] {
      return b.Medicao(kMascaraLeitura, m.Temperatura_Motor, m.Opacidade_Inst, m.Opacidade_Porc, m.Rotacao);
    });
    if (leitura) ConverteRetorno(*leitura);  // logged, not kept
    // The library takes four outputs whatever the mask asks for, so the three that a speed-only
    // query does not need go here.
    double descarte[3] = {};
    return Protegida([&] { return b.Medicao(kMascaraRotacao, m.Rotacao, descarte[0], descarte[1], descarte[2]); });
  });
}

TResultado TOpacimetro::ObterValoresPico() {
  return LeValores(true, "ObterValoresPico", [this](TBibliotecaOpa& b) {
    auto& m = vMedicoes;
    double descarte = 0;
    return Protegida(
        [&] { return b.Medicao(kMascaraPico, m.Opacidade_InstPico, m.Opacidade_PorcPico, m.RotacaoPico, descarte); });
  });
}

TResultado TOpacimetro::CalibrateOpa(double filtro) {
  if (OnStatusCalibracao) OnStatusCalibracao(true);
  if (OnMsg) OnMsg("msgInfoCalibração", T_TipoMsg::tMsgAviso);
  try {
    TBibliotecaOpa* biblioteca = Selecionada();
    int32_t passo = 0;
    // Only -30 together with passo 1 leads to the second step; any other answer goes to the common
    // ending below. Each path returns tErrNone, so the outcome shows only through the events.
    if (biblioteca != nullptr && biblioteca->CalibraOpacimetro(filtro, passo) == -30 && passo == 1) {
      if (OnMsg) OnMsg("msgSolicitaFiltroReferencia", T_TipoMsg::tMsgAviso);
      passo = 1;
      biblioteca->CalibraOpacimetro(filtro, passo);
      if (OnMsg) OnMsg("msgRetireFiltroReferencia", T_TipoMsg::tMsgAviso);
      if (vEquipSel == TEquipSel::Nevoa1 && OnProcessaMensagens) OnProcessaMensagens();
      // The calibration's display is closed before AutoZero, which raises warm-up, zero and count
      // events of its own.
      if (OnStatusCalibracao) OnStatusCalibracao(false);
      if (OnEndCount) OnEndCount();
      AutoZero();
      return TResultado::tErrNone;
    }
  } catch (...) {
    Log("except", "CalibrateOpa");
  }
  // The library did not take the filter: the calibration's count-down must not stay on the
  // screen, since only its routine can close it.
  if (OnStatusCalibracao) OnStatusCalibracao(false);
  if (OnEndCount) OnEndCount();
  return TResultado::tErrNone;
}

void TOpacimetro::IniciaLeitura() {
  auto& runtime = fumetra::runtime::Current();
  try {
    vLeituraContinua = true;
    // This blocks its caller until a handler run by Pump or by a reading's event calls
    // FinalizaLeitura. The second test after Pump spares one more measurement once the stop has
    // come.
    while (vLeituraContinua) {
      runtime.Pump();
      if (!vLeituraContinua) break;
      ObterValores();
      runtime.Sleep(1);
    }
    // Raised here and not in FinalizaLeitura, so listeners hear it after the last reading has
    // finished.
    if (fLeituraEncerrada) fLeituraEncerrada();
  } catch (...) {
    vLeituraContinua = false;
    Log("except", "IniciaLeitura");
  }
}

void TOpacimetro::FinalizaLeitura() {
  // This only asks for the end: a reading in progress still completes before IniciaLeitura leaves
  // its loop.
  vLeituraContinua = false;
  Log("In", "FinalizaLeitura");
}

}  // namespace fumetra::services::opacimetro

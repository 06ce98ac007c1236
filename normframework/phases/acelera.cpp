// Leaving idle and accelerating into a speed window.
#include <algorithm>

#include "engine/normativa.h"
#include "phases/cronometro.h"
#include "rpm/supervisao_rpm.h"

namespace fumetra::normframework {

using domain::TResultado;

// With speed readings, waits until a sample is above idle and stores the time taken in SaidaML.
// Running out of time is not an error: it returns tErrNone with SaidaML untouched, and Acelera
// goes on. LePico is a reference that is cleared once the peaks have been requested, so they are
// not requested twice.
TResultado TNormativa::AguardaSaidaML(TTemposRPM& Tempos, const std::string& TextoSemRpm, const std::string& BannerTexto,
                                      bool& LePico) {
  const uint32_t limite = LimitesAtuais().TimeMaxInML();
  uint64_t decorrido = 0;
  TCronometro cronometro;
  domain::TLeituraEquip amostra;
  TResultado resultado = TResultado::tErrNone;
  if (fRpmEnabled) {
    IniciaEsperaSaidaML();
    for (;;) {
      Banner(BannerTexto, 251, kSemContador);
      resultado = LeAmostra(amostra, true);
      if (resultado != TResultado::tErrNone) break;
      decorrido = cronometro.Decorrido();
      // A speed equal to MLMax still counts as idle.
      if (amostra.Rpm > MLMax()) {
        Tempos.SaidaML = static_cast<uint32_t>(std::min<uint64_t>(decorrido, UINT32_MAX));
        if (LePico) {
          LePico = false;
          resultado = fCallbacks.OnDllSolicitaGetDataOpa(amostra, true, true);
        }
        break;
      }
      // A limit of 0 waits without a timeout.
      if (!fLoop || !fRpmEnabled || (limite != 0 && decorrido > limite)) break;
    }
  } else {
    resultado = MantemRotacao(limite, 0, true, true, TextoSemRpmSaidaML(TextoSemRpm), TContador::Nenhum,
                              AnalisadorGases() ? TTipoRotacao::rMA : TTipoRotacao::rCorte, false, 0, 0);
    // Without speed readings the whole waiting time stands for the time of leaving idle.
    Tempos.SaidaML = limite;
  }
  if (!fLoop) return TResultado::tResLoopInterr;
  // The peaks of an acceleration that never showed a speed are read now; an error already met
  // stands, it is not replaced by the answer of this read.
  if (LePico && resultado == TResultado::tErrNone) {
    LePico = false;
    resultado = fCallbacks.OnDllSolicitaGetDataOpa(amostra, true, true);
    if (!fLoop) return TResultado::tResLoopInterr;
  }
  return resultado;
}

// Returns tErrNone at once for an interrupted test and leaves Tempos untouched, so a caller must
// check the interruption before using the times. A timeout also returns tErrNone and shows only as
// a Corte of 0.
TResultado TNormativa::Acelera(TTemposRPM& Tempos, const std::string& TextoSemRpm, const std::string& BannerTexto,
                               bool LePico, uint32_t Min, uint32_t Max) {
  if (TesteInterrompido()) return TResultado::tErrNone;
  const TLimites& limites = LimitesAtuais();
  // Zero means that the caller sets no bound of its own, and each bound falls back separately.
  const uint32_t inferior = Min != 0 ? Min : limites.MAMin();
  const uint32_t superior = Max != 0 ? Max : limites.MAMax();
  ExigeFaixaAtingivel(AnalisadorGases() ? TTipoRotacao::rMA : TTipoRotacao::rCorte, inferior, superior);
  // Cleared before any wait, so values of an earlier attempt cannot pass for an arrival.
  // TTentativasCorte reads a Corte of 0 as missed.
  Tempos.ChegadaRMAC = 0;
  Tempos.Corte = 0;
  const uint32_t limite = limites.TempoMaxAcel();
  EnviaFaixaRpm(inferior, superior);
  if (const TResultado r = EsperaSaidaAntesDeAcelerar(Tempos, TextoSemRpm, BannerTexto, LePico);
      r != TResultado::tErrNone) {
    return r;
  }
  fLoop = true;
  TResultado resultado = TResultado::tErrNone;
  if (fRpmEnabled) {
    uint64_t decorrido = 0;
    bool chegou = false;
    TCronometro cronometro;
    domain::TLeituraEquip amostra;
    for (;;) {
      Banner(BannerTexto, 251, limite != 0 ? ContadorDecorrido(decorrido) : kSemContador);
      resultado = LeAmostra(amostra, true);
      if (resultado != TResultado::tErrNone) break;
      // Only the first sample at or above the lower bound sets the arrival. In a window of 2000 to
      // 2500, a first sample of 2700 stores Corte 2700, but the loop goes on until the speed is
      // inside the window.
      if (!chegou && amostra.Rpm >= inferior) {
        chegou = true;
        Tempos.ChegadaRMAC = static_cast<uint32_t>(std::min<uint64_t>(cronometro.Decorrido(), UINT32_MAX));
        Tempos.Corte = amostra.Rpm;
      } else {
        decorrido = cronometro.Decorrido();
      }
      if (EntreLimites(amostra.Rpm, inferior, superior)) break;
      if (!fLoop || !fRpmEnabled || (limite != 0 && decorrido > limite)) break;
    }
  } else if (AnalisadorGases()) {
    resultado = MantemRotacao(limites.TempoMaxAcelValidacao(), 0, true, true, "", TContador::Nenhum, TTipoRotacao::rMA,
                              false, 0, 0);
  } else {
    resultado = MantemRotacao(limites.TempoMaxAcelValidacao(), 0, true, true, "", TContador::Nenhum,
                              TTipoRotacao::rCorte, false, 0, 0);
    // With no speed to read, the cut-off speed is taken as reached exactly at the validation time,
    // which Avalia still accepts because its comparison includes the limit.
    Tempos.Corte = LimitesAtuais().RotacaoCorte();
    Tempos.ChegadaRMAC = LimitesAtuais().TempoMaxAcelValidacao();
  }
  // An interruption replaces any other result, and the banner is cleared in both cases.
  if (!fLoop) resultado = TResultado::tResLoopInterr;
  LimpaBanner();
  return resultado;
}

TResultado TNormativa::EsperaSaidaAntesDeAcelerar(TTemposRPM& Tempos, const std::string& TextoSemRpm,
                                                  const std::string& BannerTexto, bool& LePico) {
  if (!LimitesAtuais().AguardaSaidaML()) return TResultado::tErrNone;
  return AguardaSaidaML(Tempos, TextoSemRpm, BannerTexto, LePico);
}

// The arrival times are dropped, so a caller cannot tell a timeout from a speed that was reached.
TResultado TNormativa::AceleraMA() {
  TTemposRPM tempos;
  return Acelera(tempos, GetMensagem("msgAguardaSemRpmMA"), GetMensagem("msgAcelere"), false, 0, 0);
}

}  // namespace fumetra::normframework

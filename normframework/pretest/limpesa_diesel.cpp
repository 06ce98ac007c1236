// The diesel cleaning steps, and the probe check of the gas analyser.
#include "engine/normativa.h"
#include "phases/cronometro.h"

namespace fumetra::normframework {

using domain::TResultado;

// Runs the steps in their listed order, reaching each speed before its timed hold; a speed other
// than rML is treated as high idle. An empty list gives tErrNone.
TResultado TNormativa::ExecutaLimpesaDiesel() {
  fLoop = true;
  TResultado r = TResultado::tErrNone;
  for (const TPassosLimpesaDiesel& passo : LimitesAtuais().EnsaioOpac().Limpesa.Passos) {
    if (!fLoop) break;
    r = passo.Rotacao == TTipoRotacao::rML ? AguardaML() : AceleraMA();
    if (r != TResultado::tErrNone || !fLoop) break;
    // A negative time becomes 0. Cast directly, -1 would turn into 4294967295 ms, a hold of almost
    // 50 days.
    r = MantemRotacao(passo.Tempo > 0 ? static_cast<uint32_t>(passo.Tempo) : 0, 0, true, false,
                      GetMensagem(passo.Msg), TContador::Decrescente, passo.Rotacao, false, 0, 0);
    if (r != TResultado::tErrNone) break;
  }
  // Must come before the flag is cleared below, or every normal end would look like an
  // interruption.
  if (!fLoop) return TResultado::tResLoopInterr;
  fLoop = false;
  return r;
}

// Samples until CO2 reaches the table's minimum at idle, for at most 10 s. Running out of time
// also returns tErrNone, so the result does not tell whether CO2 rose.
TResultado TNormativa::VerificaSonda() {
  constexpr uint32_t kEsperaSondaMs = 10000;
  Msg("msgInsiraSonda");
  TTabelaLimite tabela;
  LimitesAtuais().ReadTabela(TTipoRotacao::rML, tabela);
  fLoop = true;
  TCronometro cronometro;
  domain::TLeituraEquip amostra;
  TResultado r = TResultado::tErrNone;
  for (;;) {
    r = LeAmostra(amostra, true);
    if (r != TResultado::tErrNone) break;
    const bool baixo = amostra.Gases.CO2() < tabela.CO2Min;
    if (baixo) Banner(GetMensagem("msgVerificandoBomba"), 251, kSemContador);
    if (!baixo || !fLoop || cronometro.Decorrido() >= kEsperaSondaMs) break;
  }
  if (!fLoop) return TResultado::tResLoopInterr;
  return r;
}

}  // namespace fumetra::normframework

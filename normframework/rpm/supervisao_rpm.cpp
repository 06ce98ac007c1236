/*
 * Judges one speed sample in steps that keep no state of their own: the spread, the counters and
 * the records belong to the caller and come in by reference. ClassificaAmostra gives the raw
 * state, and AplicaTolerancia then decides whether a bad one is absorbed or counts. The text and
 * motive functions describe a failure that counted.
 */
#include "rpm/supervisao_rpm.h"

namespace fumetra::normframework {

bool AtualizaFaixaRpmLida(uint32_t V, uint32_t& rpmMinLido, uint32_t& rpmMaxLido, uint32_t variacaoMax) {
  // Before the idle capture there is no spread to hold the sample against (the capture starts it
  // at the captured speed): judging one would call every idle sample unstable.
  if (rpmMinLido == 0 && rpmMaxLido == 0) return true;
  if (rpmMinLido <= V && V <= rpmMaxLido) return true;
  if (V < rpmMinLido) {
    // The whole new spread is measured, from the highest speed seen down to V. With 800 to 900
    // seen and a limit of 150, 760 gives 140 and becomes the lowest, while 740 gives 160 and is
    // refused, leaving the spread unchanged.
    if (variacaoMax != 0 && rpmMaxLido - V > variacaoMax) return false;
    rpmMinLido = V;
    return true;
  }
  if (variacaoMax != 0 && V - rpmMinLido > variacaoMax) return false;
  rpmMaxLido = V;
  return true;
}

bool EstavelEmML(uint32_t V, uint32_t& Menor, uint32_t& Conta, bool waitEstabML, JanelaRotacao janelaML) {
  if (!waitEstabML || janelaML.Min == 0) return true;
  if (EntreLimites(V, janelaML.Min, janelaML.Max)) {
    // A sample equal to the lowest counts too. With the lowest at 800 and the count at 0, the
    // sixth sample of 810 returns true.
    if (V >= Menor) {
      ++Conta;
      return Conta > 5;
    }
    // A new lowest speed does not count, but the count reached so far is kept.
    Menor = V;
    return false;
  }
  // Leaving the window restarts the count, while the lowest speed stays.
  Conta = 0;
  return false;
}

TResultadoLocal ClassificaAmostra(uint32_t rpm, TTipoRotacao tipo, const JanelasVerificacao& janelas,
                                  uint32_t& rpmMinLido, uint32_t& rpmMaxLido, uint32_t variacaoMax) {
  using enum TResultadoLocal;
  const auto dentro = [rpm](JanelaRotacao j) { return EntreLimites(rpm, j.Min, j.Max); };
  switch (tipo) {
    case TTipoRotacao::rML:
      // The window is checked first, so a sample outside it can never stretch the idle spread.
      if (!dentro(janelas.ML)) return rpmFora;
      return AtualizaFaixaRpmLida(rpm, rpmMinLido, rpmMaxLido, variacaoMax) ? rpmOk : rpmInstavel;
    case TTipoRotacao::rMA: return dentro(janelas.MA) ? rpmOk : rpmFora;
    case TTipoRotacao::rCorte: return dentro(janelas.RC) ? rpmOk : rpmFora;
    case TTipoRotacao::rNil: break;
  }
  return rpmOk;
}

DecisaoTolerancia AplicaTolerancia(TResultadoLocal estado, uint32_t& Contador, uint32_t limiteLeiturasInstaveis) {
  if (estado == TResultadoLocal::rpmOk) {
    Contador = limiteLeiturasInstaveis;
    return {};
  }
  DecisaoTolerancia decisao;
  if (Contador > 0) {
    --Contador;
    decisao.Valida = false;
  }
  // The unit is spent before this test, so the sample that takes the last one counts. From a
  // counter of 3, two bad samples are absorbed and the third counts; from 1 or 0 the first one
  // does.
  if (Contador != 0) return decisao;
  decisao.Resultado = estado;
  decisao.Conta = true;
  return decisao;
}

std::string LocalFalhaRpm(const TGetMensagem& mensagem, int escapamento, const std::string* descricaoCombustivel) {
  // The exhaust index starts at 0 and is shown from 1.
  std::string local = mensagem("msgEscapamento") + ": " + std::to_string(escapamento + 1);
  if (descricaoCombustivel) local += " / " + mensagem("msgCombustivel") + ": " + *descricaoCombustivel;
  return local + "-> ";
}

std::string TextoFalhaRpm(const TGetMensagem& mensagem, TTipoRotacao tipo, TResultadoLocal estado, uint32_t rpm,
                          const std::string& local, const std::string& prefixo) {
  std::string chave;
  switch (tipo) {
    case TTipoRotacao::rML: chave = "msgML"; break;
    case TTipoRotacao::rMA: chave = "msgMA"; break;
    case TTipoRotacao::rCorte: chave = "msgCORTE"; break;
    case TTipoRotacao::rNil: return {};
  }
  // Only an unstable idle replaces the number, since its speed lies inside the window and would
  // not explain the failure.
  const bool instavel = tipo == TTipoRotacao::rML && estado == TResultadoLocal::rpmInstavel;
  const std::string valor = instavel ? mensagem("msgRpmInstavel") : std::to_string(rpm) + " rpm";
  return local + prefixo + mensagem(chave) + ": " + valor + "\r\n";
}

uint32_t& UltimaRpmValida(TRpm& rpm, TTipoRotacao tipo) {
  switch (tipo) {
    case TTipoRotacao::rMA: return rpm.LastValidMA;
    case TTipoRotacao::rCorte: return rpm.LastValidRC;
    default: return rpm.LastValidML;
  }
}

TMotivoRepInterr MotivoDaFalhaRpm(TResultadoLocal estado) {
  // Any state but rpmInstavel reads as out of range, even rpmOk, so call this only for a failure.
  return estado == TResultadoLocal::rpmInstavel ? TMotivoRepInterr::repRpmInstavel
                                                : TMotivoRepInterr::repRpmForaFaixa;
}

}  // namespace fumetra::normframework

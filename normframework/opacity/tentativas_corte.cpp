/*
 * Chooses the next step of an acceleration from its speed and arrival time. The two counters are
 * separate, so a late arrival does not use up a missed one.
 */
#include "opacity/tentativas_corte.h"

namespace fumetra::normframework {

TTentativasCorte::TTentativasCorte(uint16_t TentativasChegadasRC, uint16_t TentativasValidacaoRC,
                                   uint32_t TempoMaxAcelValidacao)
    : tentativasChegadas_(TentativasChegadasRC),
      tempoMaxValidacao_(TempoMaxAcelValidacao),
      chegadas_(TentativasChegadasRC),
      validacoes_(TentativasValidacaoRC) {}

TTentativasCorte TTentativasCorte::SempreValidada(uint16_t TentativasChegadasRC, uint16_t TentativasValidacaoRC,
                                                  uint32_t TempoMaxAcelValidacao) {
  TTentativasCorte regras(TentativasChegadasRC, TentativasValidacaoRC, TempoMaxAcelValidacao);
  regras.validaSempre_ = true;
  return regras;
}

TDecisaoCorte TTentativasCorte::Avalia(const TTemposRPM& Tempos) {
  const bool atingida = Tempos.Corte != 0;
  // SempreValidada skips this branch, so a time of 0 reaches the comparison below and accepts only
  // an arrival at 0 ms.
  if (tempoMaxValidacao_ == 0 && !validaSempre_) {
    if (atingida) return TDecisaoCorte::Mede;
    return chegadas_ > 0 ? TDecisaoCorte::RepeteSemAviso : TDecisaoCorte::NaoAtingida;
  }
  if (atingida && Tempos.ChegadaRMAC <= tempoMaxValidacao_) return TDecisaoCorte::Mede;
  // The count drops before it is tested: starting at 3, two late arrivals are repeated and the
  // third ends the cycle. A start of 1 or 0 ends it at once.
  if (atingida) return Decrementa(validacoes_) > 0 ? TDecisaoCorte::RepeteAcimaTempo : TDecisaoCorte::AcimaTempo;
  return Decrementa(chegadas_) > 0 ? TDecisaoCorte::RepeteNaoAtingida : TDecisaoCorte::NaoAtingida;
}

}  // namespace fumetra::normframework

#pragma once
// The arrival rules of the free accelerations of one opacity cycle: after each acceleration,
// whether to measure, to ask for the acceleration again (with the warning to show), or to end the
// cycle because the cut-off speed was missed too often (the test fails) or reached too late too
// often (the test is rejected).
//
// Missed arrivals are counted per acceleration, late arrivals over the whole cycle. A count of 0
// allows no further attempt: the counters never wrap below zero.
#include <cstdint>

#include "records/leitura_oficial.h"

namespace fumetra::normframework {

enum class TDecisaoCorte : uint8_t {
  Mede,               // reached in time: measure the acceleration
  RepeteNaoAtingida,  // missed: warn and accelerate again
  RepeteAcimaTempo,   // reached too late: warn and accelerate again
  RepeteSemAviso,     // missed without a validation time: accelerate again
  NaoAtingida,        // missed too often: the test fails
  AcimaTempo,         // too late too often: the test is rejected
};

class TTentativasCorte {
 public:
  // TempoMaxAcelValidacao (ms): 0 = no validation time.
  TTentativasCorte(uint16_t TentativasChegadasRC, uint16_t TentativasValidacaoRC, uint32_t TempoMaxAcelValidacao);
  // The rules under which every arrival is held against TempoMaxAcelValidacao, 0 included (then
  // any arrival that took time is late).
  static TTentativasCorte SempreValidada(uint16_t TentativasChegadasRC, uint16_t TentativasValidacaoRC,
                                         uint32_t TempoMaxAcelValidacao);

  // A new acceleration starts with the full allowance of missed arrivals.
  void NovaAceleracao() { chegadas_ = tentativasChegadas_; }
  // The decision for an acceleration that reached the speed Tempos.Corte (0: missed) after
  // Tempos.ChegadaRMAC ms.
  TDecisaoCorte Avalia(const TTemposRPM& Tempos);

 private:
  static uint16_t Decrementa(uint16_t& contador) { return contador > 0 ? --contador : 0; }

  uint16_t tentativasChegadas_;
  uint32_t tempoMaxValidacao_;
  bool validaSempre_ = false;
  uint16_t chegadas_;
  uint16_t validacoes_;
};

}  // namespace fumetra::normframework

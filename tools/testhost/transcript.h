#pragma once
// The record of one scripted run: every callback with its arguments and answer, every control
// call the host made, and the host's notices. It holds no clock values, so the same scenario
// gives the same transcript. Polling callbacks (readings, banners, pushed values, pump state,
// ProcessaMensagens) repeat as often as the engine's timing makes them; the collapsed form writes
// each run of them as its distinct lines, marked "...", so that two runs compare equal.
#include <cstdint>
#include <string>
#include <vector>

namespace fumetra::testhost {

struct TEntrada {
  enum class Tipo { Callback, Controle, Aviso, Fim };
  Tipo tipo = Tipo::Callback;
  uint64_t numero = 0;    // callback count (Callback entries)
  std::string texto;      // as written in the full transcript
  std::string estavel;    // as written in the collapsed one (time-dependent values masked)
  bool sondagem = false;  // a polling callback
};

// colapsada: without call numbers, runs of polling entries merged.
std::string EscreveTranscricao(const std::vector<TEntrada>& entradas, bool colapsada);

}  // namespace fumetra::testhost

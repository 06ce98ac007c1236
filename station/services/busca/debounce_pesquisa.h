#pragma once
// When the incremental search applies its filter: every key in the search field stamps the
// millisecond tick; a change of the text starts the 20 ms poll; each poll measures the quiet time
// since the last key and applies the filter once it is more than 200 ms, else polls again. Typing
// a word therefore costs one filter pass.
#include <cstdint>

namespace fumetra::services::busca {

inline constexpr int kIntervaloPesquisaMs = 20;
inline constexpr uint64_t kSilencioMinimoMs = 201;

class TDebouncePesquisa {
 public:
  void TeclaPressionada(uint64_t tick) { vTickKeyPress = tick; }

  // One poll of the timer: true when the filter is to be applied now (the timer then stays off),
  // false when the timer is to poll again.
  bool Verifica(uint64_t tick) {
    vTimeKeyPress = tick >= vTickKeyPress ? tick - vTickKeyPress : 0;
    return vTimeKeyPress >= kSilencioMinimoMs;
  }

  uint64_t TempoSilencio() const { return vTimeKeyPress; }

 private:
  uint64_t vTickKeyPress = 0;
  uint64_t vTimeKeyPress = 0;
};

}  // namespace fumetra::services::busca

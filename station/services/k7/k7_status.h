#pragma once
// The bench's status answer: eleven words, of which w0 (state), w6 (internal faults), w7 (railed
// channels) and w10 (warm-up time left) carry flags. Pure functions over the words.
#include <array>
#include <cstddef>
#include <cstdint>

#include "domain/status_word.h"

namespace fumetra::services::k7 {

inline constexpr size_t kPalavrasStatus = 11;

fumetra::domain::TStatusWord StatusDasPalavras(const std::array<uint16_t, kPalavrasStatus>& words);

// A condition that stops a test: low flow, a bad O2 sensor, condensate, an internal fault with
// its detail, or a railed channel other than O2, NOx, engine speed and oil.
bool CondicaoDeParada(const fumetra::domain::TStatusWord& status);

// Warm-up progress in percent: 100 when warm, 99 while warming with no time left, otherwise the
// part of the total time that has passed. Always 0..100: a time left above the total (the bench
// started a new warm-up) gives 0, and a total of 0 gives 0.
uint32_t PorcentagemAquecimento(bool warmUp, uint16_t restante, uint16_t total);

}  // namespace fumetra::services::k7

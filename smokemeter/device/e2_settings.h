#pragma once
// Settings stored over several E2 words, and the RC-filter constant in words 17 and 18.
#include <functional>
#include <vector>

#include "formulas/e2_words.h"

namespace turvalink {

// Reads count words from first on, one by one; the first failure ends it with its code.
int ReadE2Words(int first, int count, std::vector<E2Word>* words);
// Writes the words from first on, one by one; the first failure ends it with its code. written(i)
// runs after each word the device acknowledged.
int WriteE2Words(int first, const std::vector<E2Word>& words, const std::function<void(size_t index)>& written = nullptr);

// gdKRC from word 17 (1/KRC in base 256): 1 < v <= 2 gives KRC = 1/v and 0; otherwise KRC = 0.96
// and the read's code.
int LoadKRC();
// Words 17 (1/KRC) and, when that succeeded, 18 (1/(1 - KRC)); a KRC outside 0.5 to below 1 is
// stored as 0.96.
int StoreKRC(double krc);

}  // namespace turvalink

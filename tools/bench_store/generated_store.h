#pragma once
// Generated result stores for the benchmarks: an installation that saved many official tests,
// written straight as text (no station code), so the generation itself costs little.
#include <string>

namespace fumetra::tools::bench {

// The results index (indice.xml) of `tests` official tests, as file text.
std::string GeneratedIndex(int tests);

// A store of `tests` tests: indice.xml and, per test, its plate, date and time folders holding
// four small data packets (geral, info, inspecao, leituras).
void GenerateStore(const std::string& store, int tests);

}  // namespace fumetra::tools::bench

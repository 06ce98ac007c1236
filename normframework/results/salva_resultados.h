#pragma once
// Saving a finished test into the result store: the test folder with its files, then the index
// record, then the host is asked to show the result.
//
// The index is written last, in one replacement that carries the record and its integrity code:
// a save that fails at any step leaves the index as it was (every record in it still points at a
// complete folder), the error goes to the caller, and the result is not shown. An index that
// exists but cannot be read never costs a measured test: the folder is written under the next code
// of the stored folders, the index is left untouched, and the operator is told (avisaErro) where
// the damaged index and the test are. Nor does a template: one that cannot serve is noted, its
// file is written with the fields its writer fills, and once the test is written the operator is
// told which template and why. A continuous or simple test first takes the index record of the
// previous one out, since it rewrites its folder.
// Once the index record is in place the test is saved: a folder flush that fails after the index's
// rename is told to the operator (avisaErro) after the result is shown, and the save succeeds.
#include <cstdint>
#include <string>

#include "results/teste_em_gravacao.h"

namespace fumetra::normframework {

// The test folder: "<results>\<plate>_p\<date>_d\<time>_t" for an official test, else
// "<results>\continuo" (stored path).
std::string GetDirResultadoTeste(const TesteEmGravacao& teste);

// Writes the whole result set and returns the test's code (0 for continuous and simple tests).
// Afterwards the test's result reads resFinalizado.
uint32_t SalvaResultados(TesteEmGravacao& teste);

}  // namespace fumetra::normframework

#pragma once
// Running a parsed scenario against an engine in this process on a virtual clock, or against the
// real plug-in that an installation's current regulation names, and what such a run leaves.
#include <string>

#include "domain/enumerations.h"
#include "engine/normativa.h"
#include "scenario.h"

namespace fumetra::normframework::testing {

struct TExecucao {
  domain::TResultado resultado = domain::TResultado::tErrNone;
  bool falhou = false;        // the player's bounds or a step mismatch
  std::string transcricao;    // full
  std::string colapsada;
  std::string instalacao;     // the copy of the stage it ran in
};

// The scenario file at caminho with the statements of extra after it; a fault is a test failure.
testhost::TCenario LeCenarioArquivo(const std::string& caminho, const std::string& extra = {});

// Both fail the running test when a text shown to the operator is faulty (textos_mostrados.h).
TExecucao ExecutaEmProcesso(TNormativa& engine, const testhost::TCenario& cenario, const std::string& instalacao);
TExecucao ExecutaNoPlugin(const testhost::TCenario& cenario, const std::string& instalacao);

}  // namespace fumetra::normframework::testing

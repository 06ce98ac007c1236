#pragma once
// Running a scenario file of tests/normframework/scenarios against the Cendoro engine: in-process
// with a virtual clock, or through the real Cendoro.so of a copy of the staged installation.
#include <functional>
#include <string>

#include "domain/enumerations.h"
#include "support/temp_tree.h"

namespace fumetra::normframework::testing {

struct TExecucao {
  domain::TResultado resultado = domain::TResultado::tErrNone;
  bool falhou = false;        // the player's bounds or a step mismatch
  std::string transcricao;    // full
  std::string colapsada;
  std::string instalacao;     // the copy of the stage it ran in
};

// Changes the copied installation before the run (configuration, short times).
using TPreparo = std::function<void(const std::string& instalacao)>;

std::string CaminhoCenario(const std::string& nome);
TExecucao EmProcesso(const std::string& cenario, const fumetra::testing::TempDir& pasta, const TPreparo& prepara = {});
TExecucao NoPlugin(const std::string& cenario, const fumetra::testing::TempDir& pasta, const TPreparo& prepara = {});
// The same with a scenario file and extra statements after it.
TExecucao NoPluginCom(const std::string& cenario, const std::string& extra, const fumetra::testing::TempDir& pasta,
                      const TPreparo& prepara = {});

}  // namespace fumetra::normframework::testing

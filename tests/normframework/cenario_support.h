#pragma once
// Running a scenario file of tests/normframework/scenarios against the Cendoro engine (or another
// regulation's): in-process with a virtual clock, or through the real plug-in that a copy of the
// staged installation names.
#include <functional>
#include <string>

#include "execucao_cenario.h"
#include "support/temp_tree.h"

namespace fumetra::normframework::testing {

// Changes the copied installation before the run (configuration, short times).
using TPreparo = std::function<void(const std::string& instalacao)>;

std::string CaminhoCenario(const std::string& nome);
TExecucao EmProcesso(const std::string& cenario, const fumetra::testing::TempDir& pasta, const TPreparo& prepara = {});
// The same on another regulation's engine.
TExecucao EmProcessoCom(TNormativa& engine, const std::string& cenario, const fumetra::testing::TempDir& pasta,
                        const TPreparo& prepara = {});
TExecucao NoPlugin(const std::string& cenario, const fumetra::testing::TempDir& pasta, const TPreparo& prepara = {});
// The same with a scenario file and extra statements after it.
TExecucao NoPluginCom(const std::string& cenario, const std::string& extra, const fumetra::testing::TempDir& pasta,
                      const TPreparo& prepara = {});

}  // namespace fumetra::normframework::testing

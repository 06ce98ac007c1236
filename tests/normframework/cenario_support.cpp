/*
 * Runs a scenario file against an engine on a private copy of the staged installation. The stage
 * is copied into the caller's temporary folder, the preparation then changes that copy, and only
 * afterwards is the scenario read and run, so the engine starts on the prepared files. The shorter
 * forms just supply a Cendoro engine or an empty extra text.
 */
#include "cenario_support.h"

#include "cendoro/cendoro.h"

namespace fumetra::normframework::testing {

std::string CaminhoCenario(const std::string& nome) {
  return std::string(FUMETRA_SOURCE_DIR) + "/tests/normframework/scenarios/" + nome;
}

TExecucao EmProcesso(const std::string& cenario, const fumetra::testing::TempDir& pasta, const TPreparo& prepara) {
  TCendoro engine;
  return EmProcessoCom(engine, cenario, pasta, prepara);
}

TExecucao EmProcessoCom(TNormativa& engine, const std::string& cenario, const fumetra::testing::TempDir& pasta,
                        const TPreparo& prepara) {
  const std::string instalacao = fumetra::testing::CopyStage(pasta);
  // Calling an empty std::function throws, so the default {} must be skipped.
  if (prepara) prepara(instalacao);
  return ExecutaEmProcesso(engine, LeCenarioArquivo(CaminhoCenario(cenario)), instalacao);
}

TExecucao NoPlugin(const std::string& cenario, const fumetra::testing::TempDir& pasta, const TPreparo& prepara) {
  return NoPluginCom(cenario, {}, pasta, prepara);
}

TExecucao NoPluginCom(const std::string& cenario, const std::string& extra, const fumetra::testing::TempDir& pasta,
                      const TPreparo& prepara) {
  const std::string instalacao = fumetra::testing::CopyStage(pasta);
  if (prepara) prepara(instalacao);
  return ExecutaNoPlugin(LeCenarioArquivo(CaminhoCenario(cenario), extra), instalacao);
}

}  // namespace fumetra::normframework::testing

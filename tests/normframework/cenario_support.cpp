#include "cenario_support.h"

#include <gtest/gtest.h>

#include "cendoro/cendoro.h"
#include "engine_target.h"
#include "fs/file_io.h"
#include "plugin_run.h"
#include "support/fake_runtime.h"

namespace fumetra::normframework::testing {

namespace {

testhost::TCenario Le(const std::string& cenario, const std::string& extra = {}) {
  const auto texto = fs::ReadWholeFile(CaminhoCenario(cenario));
  EXPECT_TRUE(texto) << cenario;
  testhost::TErroCenario erro;
  auto lido = testhost::LeCenario(texto.value_or("") + "\n" + extra, erro);
  EXPECT_TRUE(lido) << cenario << ":" << erro.Linha << ": " << erro.Texto;
  return lido.value_or(testhost::TCenario{});
}

TExecucao Resultado(const testhost::TReprodutor& reprodutor, domain::TResultado resultado, std::string instalacao) {
  return {resultado, reprodutor.Falhou(), reprodutor.Transcricao(false), reprodutor.Transcricao(true),
          std::move(instalacao)};
}

}  // namespace

std::string CaminhoCenario(const std::string& nome) {
  return std::string(FUMETRA_SOURCE_DIR) + "/tests/normframework/scenarios/" + nome;
}

TExecucao EmProcesso(const std::string& cenario, const fumetra::testing::TempDir& pasta, const TPreparo& prepara) {
  const std::string instalacao = fumetra::testing::CopyStage(pasta);
  if (prepara) prepara(instalacao);
  fumetra::testing::FakeRuntime relogio;
  TCendoro engine;
  engine.SetDirInstalacao(instalacao);
  testhost::TReprodutor reprodutor(Le(cenario), instalacao, relogio);
  engine.Callbacks() = reprodutor.Handlers();
  engine.SetRpmEnabled(true);
  engine.SetTempEnabled(true);
  TAlvoEngine alvo(engine);
  const domain::TResultado resultado = reprodutor.Executa(alvo);
  return Resultado(reprodutor, resultado, instalacao);
}

TExecucao NoPlugin(const std::string& cenario, const fumetra::testing::TempDir& pasta, const TPreparo& prepara) {
  return NoPluginCom(cenario, {}, pasta, prepara);
}

TExecucao NoPluginCom(const std::string& cenario, const std::string& extra, const fumetra::testing::TempDir& pasta,
                      const TPreparo& prepara) {
  const std::string instalacao = fumetra::testing::CopyStage(pasta);
  if (prepara) prepara(instalacao);
  testhost::TReprodutor reprodutor(Le(cenario, extra), instalacao, runtime::Current());
  const testhost::TExecucaoPlugin execucao = testhost::ExecutaPlugin(instalacao, reprodutor);
  EXPECT_TRUE(execucao.executou) << execucao.erro;
  return Resultado(reprodutor, execucao.resultado, instalacao);
}

}  // namespace fumetra::normframework::testing

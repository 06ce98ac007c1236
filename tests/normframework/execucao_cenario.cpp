/*
 * Reads scenario files and plays them either against an engine object supplied by the test or
 * through the plug-in run from an installation directory. On both routes a TReprodutor built from
 * the scenario answers as the host, and once the run is over it supplies the failure flag and the
 * two transcripts that are packed into a TExecucao. Faults in the file, the plug-in start or a
 * shown text are recorded as non-fatal failures, so the caller still gets a value back.
 */
#include "execucao_cenario.h"

#include <gtest/gtest.h>

#include "engine_target.h"
#include "fs/file_io.h"
#include "plugin_run.h"
#include "support/fake_runtime.h"
#include "textos_mostrados.h"

namespace fumetra::normframework::testing {

namespace {

TExecucao Resultado(const testhost::TReprodutor& reprodutor, domain::TResultado resultado, std::string instalacao) {
  TExecucao execucao{resultado, reprodutor.Falhou(), reprodutor.Transcricao(false), reprodutor.Transcricao(true),
                     std::move(instalacao)};
  // Whatever a scenario is about, every text the plug-in showed must read as one clean text.
  for (const std::string& texto : TextosMostrados(execucao.colapsada)) {
    const std::string defeito = DefeitoDoTexto(texto);
    std::string citado;
    // Line breaks are spelled out so that the quoted text stays on one line of the failure
    // message.
    for (const char c : texto) citado += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    EXPECT_TRUE(defeito.empty()) << "the plug-in showed " << defeito << ": \"" << citado << "\"";
  }
  return execucao;
}

}  // namespace

testhost::TCenario LeCenarioArquivo(const std::string& caminho, const std::string& extra) {
  const auto texto = fs::ReadWholeFile(caminho);
  EXPECT_TRUE(texto) << caminho;
  testhost::TErroCenario erro;
  // The added newline lets extra start a statement of its own even when the file lacks a final
  // line break.
  auto lido = testhost::LeCenario(texto.value_or("") + "\n" + extra, erro);
  EXPECT_TRUE(lido) << caminho << ":" << erro.Linha << ": " << erro.Texto;
  return lido.value_or(testhost::TCenario{});
}

TExecucao ExecutaEmProcesso(TNormativa& engine, const testhost::TCenario& cenario, const std::string& instalacao) {
  fumetra::testing::FakeRuntime relogio;
  engine.SetDirInstalacao(instalacao);
  testhost::TReprodutor reprodutor(cenario, instalacao, relogio);
  engine.Callbacks() = reprodutor.Handlers();
  engine.SetRpmEnabled(true);
  engine.SetTempEnabled(true);
  TAlvoEngine alvo(engine);
  const domain::TResultado resultado = reprodutor.Executa(alvo);
  return Resultado(reprodutor, resultado, instalacao);
}

TExecucao ExecutaNoPlugin(const testhost::TCenario& cenario, const std::string& instalacao) {
  testhost::TReprodutor reprodutor(cenario, instalacao, runtime::Current());
  const testhost::TExecucaoPlugin execucao = testhost::ExecutaPlugin(instalacao, reprodutor);
  EXPECT_TRUE(execucao.executou) << execucao.erro;
  return Resultado(reprodutor, execucao.resultado, instalacao);
}

}  // namespace fumetra::normframework::testing

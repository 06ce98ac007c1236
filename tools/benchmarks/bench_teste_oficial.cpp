// Official Cendoro tests in this process on the virtual clock, with the sample installation's own
// times: the car with two exhausts and two fuels, and the diesel test. CPU of the whole test, from
// IniciaTeste to its return (selection, pre-test, every measurement, result files), with the
// scenario player answering the callbacks; the player keeps no transcript of the polling callbacks,
// which a test with fast samples makes millions of.
#include <stdexcept>

#include "benchmarks.h"
#include "cendoro/cendoro.h"
#include "engine_target.h"
#include "fs/file_io.h"
#include "ini/ini_file.h"
#include "medicao.h"
#include "scenario.h"
#include "scenario_player.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::tools::bench {
namespace {

// The scenario file of the framework's tests, with bounds that a full-length test stays within.
testhost::TCenario Cenario(const std::string& nome) {
  const std::string arquivo = std::string(FUMETRA_SOURCE_DIR) + "/tests/normframework/scenarios/" + nome;
  const auto texto = fs::ReadWholeFile(arquivo);
  if (!texto) throw std::runtime_error("cannot read " + arquivo);
  testhost::TErroCenario erro;
  auto cenario = testhost::LeCenario(*texto + "\nlimit ms 36000000\nlimit callbacks 1000000000\n", erro);
  if (!cenario) throw std::runtime_error(arquivo + ":" + std::to_string(erro.Linha) + ": " + erro.Texto);
  return *cenario;
}

Tempo Executa(const testhost::TCenario& cenario, bool opacimetro) {
  testing::TempDir pasta;
  const std::string instalacao = testing::CopyStage(pasta);
  if (opacimetro) ini::IniFile(instalacao + "/data/conf/res_opcoes.ini").WriteInteger("Geral", "Equipamento", 2);
  testing::FakeRuntime relogio;
  normframework::TCendoro engine;
  const Cronometro c;
  engine.SetDirInstalacao(instalacao);
  testhost::TReprodutor reprodutor(cenario, instalacao, relogio);
  reprodutor.DispensaSondagens();  // the station keeps no transcript either
  engine.Callbacks() = reprodutor.Handlers();
  engine.SetRpmEnabled(true);
  engine.SetTempEnabled(true);
  normframework::testing::TAlvoEngine alvo(engine);
  const domain::TResultado resultado = reprodutor.Executa(alvo);
  const Tempo t = c.Desde();
  if (resultado != domain::TResultado::tErrNone || reprodutor.Falhou()) {
    throw std::runtime_error("the test did not end normally:\n" + reprodutor.Transcricao(true));
  }
  if (fs::ReadWholeFile(instalacao + "/data/Resultados/indice.xml").value_or("").find("Aprovado") == std::string::npos) {
    throw std::runtime_error("the test was not saved as passed");
  }
  return t;
}

Tempo Mede(const std::string& nome, bool opacimetro, int vezes) {
  const testhost::TCenario cenario = Cenario(nome);
  std::vector<Tempo> tempos;
  for (int i = 0; i < vezes; ++i) tempos.push_back(EmProcessoNovo([&] { return Executa(cenario, opacimetro); }));
  return Mediana(tempos);
}

}  // namespace

void BenchTestesOficiais(int vezes) {
  Titulo("official Cendoro tests in-process on the virtual clock, installation's own times, median of " +
         std::to_string(vezes) + " (CPU)");
  Linha("car, 2 exhausts x 2 fuels (CPU)", Mede("cendoro_carro_aprovado.scn", false, vezes).cpuMs, 0, "< 1000 ms");
  Linha("diesel (CPU)", Mede("cendoro_diesel_aprovado.scn", true, vezes).cpuMs, 0, "< 300 ms");
}

}  // namespace fumetra::tools::bench

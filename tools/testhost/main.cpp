// fumetra-testhost: runs one test of a staged installation's plug-in under a scenario.
//
//   fumetra-testhost <installation folder> <scenario file> [--collapsed] [--transcript <file>]
//
// The transcript goes to the file (else to standard output). Exit status: 0 the run completed as
// scripted; 1 it hit the scenario's bounds or a screen asked for another step than scripted;
// 2 bad arguments, an unreadable scenario or a plug-in that cannot be loaded; 3 the plug-in did
// not return from IniciaTeste in time (a watchdog ends the process).
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "fs/file_io.h"
#include "plugin_run.h"
#include "runtime/runtime.h"

namespace {

int Uso() {
  std::fprintf(stderr, "usage: fumetra-testhost <installation folder> <scenario file> [--collapsed] [--transcript <file>]\n");
  return 2;
}

// Ends the process when the plug-in does not return in time: a hung engine must fail, not hang
// the test run that started the host.
class Vigia {
 public:
  explicit Vigia(uint64_t limiteMs)
      : thread_([this, limiteMs] {
          std::unique_lock<std::mutex> trava(mutex_);
          if (!fim_.wait_for(trava, std::chrono::milliseconds(limiteMs), [this] { return terminou_; })) {
            std::fprintf(stderr, "fumetra-testhost: the plug-in did not return within %llu ms\n",
                         static_cast<unsigned long long>(limiteMs));
            _exit(3);
          }
        }) {}
  ~Vigia() {
    {
      std::lock_guard<std::mutex> trava(mutex_);
      terminou_ = true;
    }
    fim_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable fim_;
  bool terminou_ = false;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Uso();
  const std::string instalacao = argv[1];
  const std::string arquivoCenario = argv[2];
  bool colapsada = false;
  std::string arquivoTranscricao;
  for (int i = 3; i < argc; ++i) {
    const std::string opcao = argv[i];
    if (opcao == "--collapsed") colapsada = true;
    else if (opcao == "--transcript" && i + 1 < argc) arquivoTranscricao = argv[++i];
    else return Uso();
  }

  const auto texto = fumetra::fs::ReadWholeFile(arquivoCenario);
  if (!texto) {
    std::fprintf(stderr, "fumetra-testhost: cannot read %s\n", arquivoCenario.c_str());
    return 2;
  }
  fumetra::testhost::TErroCenario erro;
  auto cenario = fumetra::testhost::LeCenario(*texto, erro);
  if (!cenario) {
    std::fprintf(stderr, "%s:%zu: %s\n", arquivoCenario.c_str(), erro.Linha, erro.Texto.c_str());
    return 2;
  }
  const uint64_t limiteMs = cenario->LimiteMs;

  fumetra::testhost::TReprodutor reprodutor(std::move(*cenario), instalacao, fumetra::runtime::Current());
  fumetra::testhost::TExecucaoPlugin execucao;
  {
    // The bounds of the scenario end a slow engine from inside; the watchdog, with a margin, ends
    // one that no longer calls back at all.
    Vigia vigia(limiteMs + 10000);
    execucao = fumetra::testhost::ExecutaPlugin(instalacao, reprodutor);
  }
  if (!execucao.executou) {
    std::fprintf(stderr, "fumetra-testhost: %s\n", execucao.erro.c_str());
    return 2;
  }
  const std::string transcricao = reprodutor.Transcricao(colapsada);
  if (arquivoTranscricao.empty()) {
    std::fwrite(transcricao.data(), 1, transcricao.size(), stdout);
  } else if (!fumetra::fs::WriteFileAtomic(arquivoTranscricao, transcricao)) {
    std::fprintf(stderr, "fumetra-testhost: cannot write %s\n", arquivoTranscricao.c_str());
    return 2;
  }
  return reprodutor.Falhou() ? 1 : 0;
}

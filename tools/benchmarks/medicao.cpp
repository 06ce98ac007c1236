/*
 * Times work in milliseconds of CPU and wall time, reduces repeated runs to medians and prints
 * them as aligned lines. A Cronometro reads both clocks when constructed, and Desde gives the time
 * since then without resetting it. EmProcessoNovo runs a measurement in a forked child and brings
 * its Tempo back through a pipe.
 */
#include "medicao.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace fumetra::tools::bench {
namespace {

double Agora(clockid_t relogio) {
  timespec t{};
  ::clock_gettime(relogio, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

Cronometro::Cronometro() : cpu_(Agora(CLOCK_PROCESS_CPUTIME_ID)), parede_(Agora(CLOCK_MONOTONIC)) {}

Tempo Cronometro::Desde() const {
  return {Agora(CLOCK_PROCESS_CPUTIME_ID) - cpu_, Agora(CLOCK_MONOTONIC) - parede_};
}

Tempo EmProcessoNovo(const std::function<Tempo()>& medida) {
  std::fflush(nullptr);  // nothing printed so far is printed twice
  int canal[2];
  if (::pipe(canal) != 0) throw std::runtime_error("pipe failed");
  const pid_t filho = ::fork();
  if (filho < 0) throw std::runtime_error("fork failed");
  if (filho == 0) {
    ::close(canal[0]);
    int codigo = 0;
    try {
      const Tempo t = medida();
      // The struct crosses the pipe as raw bytes, so Tempo must hold plain values and no pointers.
      codigo = ::write(canal[1], &t, sizeof t) == static_cast<ssize_t>(sizeof t) ? 0 : 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      codigo = 1;
    }
    // _exit does not flush stdio, so buffered output would be lost without this.
    std::fflush(nullptr);
    ::_exit(codigo);
  }
  ::close(canal[1]);
  Tempo t;
  // With the parent's write end closed, a child that ends without writing makes this read return 0
  // instead of blocking.
  const ssize_t lido = ::read(canal[0], &t, sizeof t);
  ::close(canal[0]);
  int estado = 0;
  ::waitpid(filho, &estado, 0);
  if (lido != static_cast<ssize_t>(sizeof t) || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
    throw std::runtime_error("the measurement failed");
  }
  return t;
}

double Mediana(std::vector<double> valores) {
  if (valores.empty()) return 0;
  std::sort(valores.begin(), valores.end());
  // An even count takes the upper middle value: 1, 2, 3, 4 gives 3.
  return valores[valores.size() / 2];
}

Tempo Mediana(const std::vector<Tempo>& tempos) {
  std::vector<double> cpu, parede;
  for (const Tempo& t : tempos) {
    cpu.push_back(t.cpuMs);
    parede.push_back(t.paredeMs);
  }
  // Each clock has its own median, so the pair may combine two different runs.
  return {Mediana(cpu), Mediana(parede)};
}

void Titulo(const std::string& texto) { std::printf("\n== %s\n", texto.c_str()); }

void Linha(const std::string& figura, double ms, double pisoMs, const std::string& meta) {
  std::printf("%-46s %11.3f ms", figura.c_str(), ms);
  if (pisoMs > 0) std::printf("   floor %11.3f ms   ratio %6.2f", pisoMs, ms / pisoMs);
  if (!meta.empty()) std::printf("   goal %s", meta.c_str());
  std::printf("\n");
  std::fflush(stdout);
}

void Razao(const std::string& figura, double razao, const std::string& meta) {
  std::printf("%-46s %11.2f ×   goal %s\n", figura.c_str(), razao, meta.c_str());
  std::fflush(stdout);
}

}  // namespace fumetra::tools::bench

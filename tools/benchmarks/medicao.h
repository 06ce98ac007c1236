#pragma once
// Timing for the benchmarks: the CPU time of this process and the wall time of one run, medians of
// several runs, and one printed line per figure with its floor or goal beside it.
#include <functional>
#include <string>
#include <vector>

namespace fumetra::tools::bench {

struct Tempo {
  double cpuMs = 0;
  double paredeMs = 0;
};

// Marks a moment; Desde gives the CPU and wall time spent since.
class Cronometro {
 public:
  Cronometro();
  Tempo Desde() const;

 private:
  double cpu_;
  double parede_;
};

// Runs the measurement in a child process, so that it starts with fresh singletons as a plug-in
// loaded for one test does. Throws when the child fails (it prints why).
Tempo EmProcessoNovo(const std::function<Tempo()>& medida);

double Mediana(std::vector<double> valores);
Tempo Mediana(const std::vector<Tempo>& tempos);

// "figure  value ms  [floor value ms  ratio r]  goal"; floor 0 prints no floor.
void Linha(const std::string& figura, double ms, double pisoMs = 0, const std::string& meta = {});
// A figure with a ratio to another figure (not a floor) and its goal.
void Razao(const std::string& figura, double razao, const std::string& meta);
void Titulo(const std::string& texto);

}  // namespace fumetra::tools::bench

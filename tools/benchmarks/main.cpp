// fumetra-bench: the station's costs that must not grow with its data, printed beside their floors
// and goals (figures only; nothing here fails a build). Run it from a release build:
//
//   fumetra-bench [log] [gaslog] [tests] [search] [pdf] [restore]     (no argument: all of them)
#include <cstdio>
#include <exception>
#include <set>
#include <string>

#include "benchmarks.h"

int main(int argc, char** argv) {
  using namespace fumetra::tools::bench;
  std::set<std::string> pedidos(argv + 1, argv + argc);
  const auto quer = [&](const char* nome) { return pedidos.empty() || pedidos.count(nome) != 0; };
  try {
    if (quer("log")) BenchLog(25);
    if (quer("gaslog")) BenchLogGases(5);
    if (quer("tests")) BenchTestesOficiais(3);
    if (quer("search")) BenchBusca(5);
    if (quer("pdf")) BenchPdf(9);
    if (quer("restore")) BenchRestauracao(3);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fumetra-bench: %s\n", e.what());
    return 1;
  }
  return 0;
}

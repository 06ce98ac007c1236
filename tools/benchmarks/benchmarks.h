#pragma once
// The figures of fumetra-bench, one function per subject; each prints its lines.
namespace fumetra::tools::bench {

void BenchLog(int amostras);
void BenchLogGases(int vezes);
void BenchTestesOficiais(int vezes);
void BenchBusca(int vezes);
void BenchPdf(int vezes);
void BenchRestauracao(int vezes);

}  // namespace fumetra::tools::bench

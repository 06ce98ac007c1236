/*
 * Turns the recorded entries into text, one line each, in the order given. In the collapsed form,
 * polling lines are held back until another kind of entry or the end writes them out.
 */
#include "transcript.h"

#include <algorithm>

namespace fumetra::testhost {

namespace {

std::string LinhaDaEntrada(const TEntrada& e, bool colapsada) {
  const std::string& texto = colapsada ? e.estavel : e.texto;
  switch (e.tipo) {
    case TEntrada::Tipo::Callback: return colapsada ? texto : "#" + std::to_string(e.numero) + " " + texto;
    case TEntrada::Tipo::Controle: return "  > " + texto;
    case TEntrada::Tipo::Aviso: return "! " + texto;
    case TEntrada::Tipo::Fim: return "= " + texto;
  }
  return texto;
}

}  // namespace

std::string EscreveTranscricao(const std::vector<TEntrada>& entradas, bool colapsada) {
  std::string saida;
  std::vector<std::string> corrida;  // distinct polling lines of the current run, in order
  auto fechaCorrida = [&] {
    for (const std::string& linha : corrida) saida += linha + " ...\n";
    corrida.clear();
  };
  for (const TEntrada& e : entradas) {
    if (colapsada && e.sondagem) {
      const std::string linha = LinhaDaEntrada(e, true);
      // Polling lines A, B, A in one run give A and B once each, in order of first appearance; a
      // later run writes them again.
      if (std::find(corrida.begin(), corrida.end(), linha) == corrida.end()) corrida.push_back(linha);
      continue;
    }
    fechaCorrida();
    saida += LinhaDaEntrada(e, colapsada) + "\n";
  }
  fechaCorrida();
  return saida;
}

}  // namespace fumetra::testhost

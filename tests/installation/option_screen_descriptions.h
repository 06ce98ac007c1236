#pragma once
// What a test needs to know of an option-screen description file: its screen nodes, the answers
// each screen writes, and the faults that would stop a screen from opening whole.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fumetra::testing {

// An INI location, compared without regard to letter case as the profile functions do.
using ChaveIni = std::pair<std::string, std::string>;  // section, key (both folded to lower case)

struct DescricaoOpcoes {
  std::string arquivo;
  std::set<std::string> nodes;              // screen nodes (every child of the document element but btn_comuns)
  std::set<ChaveIni> chavesGravadas;        // every (section, key) some screen of the file may write
  std::map<std::string, std::set<ChaveIni>> chavesPorNode;  // the same, by the screen that writes them
  std::map<std::string, std::set<ChaveIni>> obrigatoriasPorNode;  // those of required groups (obrigatorio 1)
  std::vector<std::string> falhas;          // description faults, one text each
};

// Reads a description file; a file that does not parse gives one fault and nothing else.
DescricaoOpcoes LeDescricaoOpcoes(const std::string& arquivo, const std::string& dirImagens);

ChaveIni Chave(std::string secao, std::string chave);

}  // namespace fumetra::testing

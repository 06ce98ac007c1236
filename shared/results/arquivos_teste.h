#pragma once
// The result files that a complete save leaves in the folder of an official test, in the order
// the save writes them (the index record comes after all of them). Which files they are depends on
// the instrument and on the framework generation: the average over the exhausts is a gas-analyser
// file that only the newest generation writes, and only for a test it judged on that average; its
// step alone puts the file into the folder, so the file's presence says that the test has it.
#include <string_view>
#include <vector>

namespace fumetra::results {

struct TArquivoDoTeste {
  std::string_view nome;
  // The first record of the test carries an integrity code (every file but the inspection answers,
  // whose records may also be none: a test without checklist answers writes no record there).
  bool comCK = true;
};

// equip: the instrument word of the general record ("K7", "Opa"); comMedia: the folder holds the
// average over the exhausts.
std::vector<TArquivoDoTeste> ArquivosDoTesteOficial(std::string_view equip, bool comMedia);

}  // namespace fumetra::results

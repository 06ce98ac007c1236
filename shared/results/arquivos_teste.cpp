/*
 * Builds the list from a fixed start, one conditional entry and a fixed end, so the information
 * file stays last with or without the average.
 */
#include "results/arquivos_teste.h"

#include "results/result_store_layout.h"
#include "text/case_fold.h"

namespace fumetra::results {

std::vector<TArquivoDoTeste> ArquivosDoTesteOficial(std::string_view equip, bool comMedia) {
  std::vector<TArquivoDoTeste> arquivos = {{kGeral}, {kInspecao, false}, {kLeituras}};
  if (comMedia && text::EqualsIgnoreCase(equip, "K7")) arquivos.push_back({kLeiturasMedia});
  arquivos.push_back({kInfo});
  return arquivos;
}

}  // namespace fumetra::results

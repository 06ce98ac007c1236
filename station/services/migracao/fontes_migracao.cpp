/*
 * Both functions only build text: folders are probed through the caller's pastaExiste, and nothing
 * is renamed here.
 */
#include "migracao/fontes_migracao.h"

#include <algorithm>

namespace fumetra::services::migracao {

std::vector<std::string> FontesMigracao(std::string_view dirInstalacao, std::string_view dirBaseProduto,
                                        const std::function<bool(const std::string&)>& pastaExiste) {
  std::vector<std::string> fontes;
  for (std::string_view instrumento : {"k7", "opa"}) {
    std::string fonte = std::string(dirInstalacao) + "\\" + std::string(instrumento) + "\\data\\resultados";
    if (pastaExiste(fonte)) fontes.push_back(std::move(fonte));
  }
  // The fallback is asked about only when neither instrument folder was found, so its results are
  // never mixed with theirs.
  if (fontes.empty() && !dirBaseProduto.empty()) {
    std::string previa = std::string(dirBaseProduto) + "\\Fumetra Previa\\data\\resultados";
    if (pastaExiste(previa)) fontes.push_back(std::move(previa));
  }
  return fontes;
}

std::string NovoNomeFonte(std::string_view fonte, numbers::DateTime agora) {
  std::string momento = numbers::FormatDateTimeText(agora);  // dd/mm/yyyy hh:nn:ss
  // A slash left in the date would be read as a path separator and split the new name into nested
  // folders.
  std::replace(momento.begin(), momento.end(), '/', '-');
  std::replace(momento.begin(), momento.end(), ':', '-');
  // The separator stays in pai; a source without one gives the bare new name.
  const size_t separador = fonte.find_last_of("\\/");
  const std::string pai = separador == std::string_view::npos ? std::string() : std::string(fonte.substr(0, separador + 1));
  return pai + momento + "_res";
}

}  // namespace fumetra::services::migracao

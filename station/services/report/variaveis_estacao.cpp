#include "report/variaveis_estacao.h"

namespace fumetra::services::relatorio {

std::string MontaEquipDados(const domain::TDadosEquip& dados, const TRotulosEquip& rotulos) {
  std::string texto;
  const auto acrescenta = [&texto](const std::string& rotulo, const std::string& valor) {
    if (valor.empty()) return;
    if (!texto.empty()) texto += " - ";
    texto += rotulo + ": " + valor;
  };
  acrescenta(rotulos.nrSerie, dados.NrSerie);
  acrescenta(rotulos.homologacao, dados.Homologacao);
  acrescenta(rotulos.pef, dados.PEF);
  return texto;
}

}  // namespace fumetra::services::relatorio

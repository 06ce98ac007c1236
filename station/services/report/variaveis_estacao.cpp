/*
 * Builds the instrument line of a report: picks the record by the test's instrument word, then
 * joins its filled-in parts with their labels.
 */
#include "report/variaveis_estacao.h"

#include "domain/equipamento.h"
#include "text/case_fold.h"

namespace fumetra::services::relatorio {

std::string MontaEquipDados(const domain::TDadosEquip& dados, const TRotulosEquip& rotulos) {
  std::string texto;
  const auto acrescenta = [&texto](const std::string& rotulo, const std::string& valor) {
    if (valor.empty()) return;
    // Testing the text built so far avoids a leading separator when the serial number is empty.
    if (!texto.empty()) texto += " - ";
    texto += rotulo + ": " + valor;
  };
  acrescenta(rotulos.nrSerie, dados.NrSerie);
  acrescenta(rotulos.homologacao, dados.Homologacao);
  acrescenta(rotulos.pef, dados.PEF);
  return texto;
}

domain::TDadosEquip DadosEquipDoTeste(const domain::TArrayDadosEquip& dados, std::string_view equip) {
  // The enum value is also the array index, so the array must follow the order of TEquipamento.
  for (const domain::TEquipamento e : {domain::TEquipamento::eqK7, domain::TEquipamento::eqOpacimetro}) {
    if (text::EqualsIgnoreCase(equip, domain::PastaEquipamento(e))) return dados[static_cast<size_t>(e)];
  }
  return {};
}

}  // namespace fumetra::services::relatorio

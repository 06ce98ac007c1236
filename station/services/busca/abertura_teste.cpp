/*
 * Stops at the first failed check, so a failure in either of the first two returns valido false
 * with detalhes still at its defaults.
 */
#include "busca/abertura_teste.h"

#include "results/result_store_layout.h"

namespace fumetra::services::busca {

TVerificacaoTeste VerificaTeste(TVerificadorTeste& verificador, const std::string& pastaTeste, int64_t cod) {
  TVerificacaoTeste verificacao;
  if (!verificador.VerificaCK(pastaTeste + "\\" + std::string(results::kGeral), cod)) return verificacao;
  if (!verificador.VerificaCK(pastaTeste + "\\" + std::string(results::kLeituras), cod)) return verificacao;
  // The details are kept even when their own CRC fails.
  verificacao.detalhes = verificador.CarregaDetalhes(pastaTeste, cod);
  verificacao.valido = verificacao.detalhes.CRCValido;
  return verificacao;
}

}  // namespace fumetra::services::busca

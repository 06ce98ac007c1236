/*
 * Overrides four steps of the result writing, mostly by delegating to shared helpers. The class
 * adds no fields, and one static instance, built on first use, serves every caller by const
 * reference.
 */
#include "geracoes/arvelo/resultados_arvelo.h"

#include "geracoes/bracela/resultados_bracela.h"
#include "results/registros_teste.h"
#include "results/veredito_teste.h"

namespace fumetra::normframework {

void TEscritaResultadosArvelo::MontaInformacoes(TesteEmGravacao& teste) const { MontaInformacoesComFalhaRpm(teste); }

void TEscritaResultadosArvelo::ConsolidaTeste(TesteEmGravacao& teste) const {
  ConsolidaVeredito(teste.geral, teste.leituras, teste.limitesOfMediaEscap);
}

uint32_t TEscritaResultadosArvelo::RpmDaFase(const TesteEmGravacao&, const TRpm& rpm, TTipoRotacao tipo) const {
  // The test record is left unnamed because the speed depends only on rpm and the phase.
  return RpmForaDaFaixaOuMedida(rpm, tipo);
}

std::string TEscritaResultadosArvelo::BlocoExtra(const TesteEmGravacao& teste) const {
  // Order matters in the output: the station's block comes first, the cancelled purges after it.
  return BlocoExtraDaEstacao(teste) + LinhasPurgaCancelada(teste);
}

const TEscritaResultados& EscritaResultadosArvelo() {
  static const TEscritaResultadosArvelo escrita;
  return escrita;
}

}  // namespace fumetra::normframework

/*
 * Supplies the parts of the result files that this generation writes in its own way, each worked
 * out from the test being saved. The information text is appended to the test piece by piece, so
 * its call order is its line order. The speed of a phase is chosen in two steps: RpmDaFase decides
 * whether there is a speed to report, then RpmForaDaFaixaOuMedida picks which one. Those two steps
 * must agree on 0 as the mark for no speed outside the window.
 */
#include "geracoes/bracela/resultados_bracela.h"

#include "results/informacoes.h"
#include "results/modelos_rel.h"
#include "results/registros_teste.h"
#include "results/veredito_teste.h"

namespace fumetra::normframework {

void MontaInformacoesComFalhaRpm(TesteEmGravacao& teste) {
  if (!teste.valorCampoAdd1.empty()) AcrescentaLinha(teste, teste.valorCampoAdd1);
  AcrescentaCapturasEDiluicao(teste);
  AcrescentaFalhaRpm(teste);
  AcrescentaCorteForaDaFaixa(teste);
  // A motive without a key adds no message, which keeps an empty key from being looked up.
  if (const std::string_view chave = ChaveDoMotivo(teste.geral.MotivoRepInterr); !chave.empty()) {
    AcrescentaMensagem(teste, chave);
  }
  AcrescentaGasesReprovados(teste);
}

uint32_t RpmForaDaFaixaOuMedida(const TRpm& rpm, TTipoRotacao tipo) {
  const bool ma = tipo == TTipoRotacao::rMA;
  const uint32_t fora = ma ? rpm.ValorForaMA() : rpm.ValorForaML();
  // A speed outside the window wins over the measured one: 1200 outside and 820 measured gives
  // 1200, while 0 outside gives 820.
  if (fora != 0) return fora;
  return ma ? rpm.MedidoMA : rpm.MedidoML;
}

void TEscritaResultadosBracela::MontaInformacoes(TesteEmGravacao& teste) const { MontaInformacoesComFalhaRpm(teste); }

std::string TEscritaResultadosBracela::PastaModelos(const TesteEmGravacao& teste) const {
  return PastaModelosRel({}, teste.conf.DirInstalacao());
}

void TEscritaResultadosBracela::ConsolidaTeste(TesteEmGravacao& teste) const {
  ConsolidaVeredito(teste.geral, teste.leituras, false);
}

std::string TEscritaResultadosBracela::Layout(const TesteEmGravacao& teste) const {
  std::string_view categoria = "\\Diesel\\";
  if (teste.conf.Equipamento() == domain::TEquipamento::eqK7) {
    categoria = teste.selVeic.Tipo() == TCategoriaVeiculo::Carro ? "\\Carro\\" : "\\Moto\\";
  }
  return teste.conf.Regional().NormaAtual.DiretorioRelativo + std::string(categoria);
}

std::string TEscritaResultadosBracela::ResultadoDaLeitura(const TesteEmGravacao& teste, const TGeral& leitura) const {
  // The text comes from the reading passed in, not from teste.geral, so a reading can show a
  // result that differs from the test's.
  return teste.textos.Resultado(leitura.Resultado);
}

uint32_t TEscritaResultadosBracela::RpmDaFase(const TesteEmGravacao& teste, const TRpm& rpm, TTipoRotacao tipo) const {
  const bool ma = tipo == TTipoRotacao::rMA;
  // Disabled capture hides only the measured speed. With rpmEnabled false, a stored 1200 outside
  // the window is still returned, but a measured 820 alone gives 0.
  if ((ma ? rpm.ValorForaMA() : rpm.ValorForaML()) == 0 && !teste.rpmEnabled) return 0;
  return RpmForaDaFaixaOuMedida(rpm, tipo);
}

std::string TEscritaResultadosBracela::BlocoExtra(const TesteEmGravacao& teste) const {
  return BlocoExtraDaEstacao(teste);
}

const TEscritaResultados& EscritaResultadosBracela() {
  static const TEscritaResultadosBracela escrita;
  return escrita;
}

}  // namespace fumetra::normframework

/*
 * Corrects the stored verdicts of a test: ConsolidaTeste joins the readings' speed errors into the
 * test's record, then ConsolidaVeredito fails readings first and the test after them, because the
 * test is judged by the corrected readings.
 */
#include "results/veredito_teste.h"

#include "results/escrita_resultados.h"
#include "results/teste_em_gravacao.h"

namespace fumetra::normframework {
namespace {

bool TemRessalva(const TGeral& geral) {
  return geral.Interrompido || geral.MotivoRepInterr != TMotivoRepInterr::inNil ||
         geral.Rpm.Resultado != TResultadoLocal::rpmOk;
}

}  // namespace

std::string ErrosRpmDasLeituras(const std::vector<std::unique_ptr<TLeituraOficial>>& leituras) {
  std::string erros;
  for (const auto& leitura : leituras) {
    const TRpm& rpm = leitura->Geral.Rpm;
    erros += rpm.ErroRC + rpm.ErroMA + rpm.ErroML;
  }
  return erros;
}

void ConsolidaVeredito(TGeral& teste, std::vector<std::unique_ptr<TLeituraOficial>>& leituras,
                       bool limitesOfMediaEscap) {
  for (auto& leitura : leituras) {
    TGeral& g = leitura->Geral;
    if (g.Resultado == TResultadoTeste::resAprovado && (TemRessalva(g) || g.FatorDiluicaoElevado)) {
      g.Resultado = TResultadoTeste::resReprovado;
    }
  }
  // A verdict only moves from approved to failed, so a test with another result stays as it is,
  // though its readings were already corrected above.
  if (teste.Resultado != TResultadoTeste::resAprovado) return;
  bool reprova = teste.MotivoRepInterr != TMotivoRepInterr::inNil;
  for (const auto& leitura : leituras) {
    const TGeral& g = leitura->Geral;
    if (limitesOfMediaEscap && g.MotivoRepInterr == TMotivoRepInterr::repGases) continue;
    // TemRessalva does not look at the dilution factor; a high one reaches the test through the
    // reading's verdict, which the first loop has already failed.
    reprova = reprova || g.Resultado != TResultadoTeste::resAprovado || TemRessalva(g);
  }
  if (reprova) teste.Resultado = TResultadoTeste::resReprovado;
}

void TEscritaResultados::ConsolidaTeste(TesteEmGravacao& teste) const {
  teste.geral.AutoErrosRpm = ErrosRpmDasLeituras(teste.leituras);
  ConsolidaVeredito(teste.geral, teste.leituras, teste.limitesOfMediaEscap);
}

}  // namespace fumetra::normframework

/*
 * Builds the explanatory text of a test by appending lines to the general record's Informacoes.
 * The small steps each test one condition and add nothing when it does not hold, so a generation
 * can combine them in its own order. Message keys are chosen apart from the appending, and an
 * empty key means no line.
 */
#include "results/informacoes.h"

#include <algorithm>

#include "results/escrita_resultados.h"

namespace fumetra::normframework {
namespace {

constexpr std::string_view kQuebra = "\r\n";

// The gases failed: the average of any fuel, where the regulation judges on the averages over the
// exhausts; else any reading's idle or accelerated sample.
bool GasesReprovados(const TesteEmGravacao& teste) {
  // Where averages decide, single readings are not looked at: one exhaust over its limit adds no
  // line while its fuel's average passes.
  if (teste.JulgaMediaEscapamentos()) {
    return std::any_of(teste.mediasEscapamentos.begin(), teste.mediasEscapamentos.end(),
                       [](const TMediaGasesEscapamentos& m) { return m.Resultado() == TResultadoTeste::resReprovado; });
  }
  for (const auto& leitura : teste.leituras) {
    // A new reading starts with both samples approved, so a speed not yet measured does not count
    // as failed.
    if (!leitura->GasesCalculadosML.Aprovado || !leitura->GasesCalculadosMA.Aprovado) return true;
  }
  return false;
}

}  // namespace

void AcrescentaLinha(TesteEmGravacao& teste, const std::string& texto) {
  teste.geral.Informacoes += texto;
  teste.geral.Informacoes += kQuebra;
}

void AcrescentaMensagem(TesteEmGravacao& teste, std::string_view chave) {
  AcrescentaLinha(teste, teste.textos.Mensagem(chave));
}

void AcrescentaCapturasEDiluicao(TesteEmGravacao& teste) {
  if (!teste.rpmEnabled) AcrescentaMensagem(teste, "msgRpmDesabilitado");
  if (!teste.tempEnabled) AcrescentaMensagem(teste, "msgTempDesabilitado");
  if (teste.geral.FatorDiluicaoElevado) AcrescentaMensagem(teste, "msgFatorDilElevado");
}

// Motives left to the default get no line from here; the engine-speed ones have their keys in
// ChaveFalhaRpm.
std::string_view ChaveDoMotivo(TMotivoRepInterr motivo) {
  switch (motivo) {
    case TMotivoRepInterr::repFumacaPreta: return "msgRepFumacaPreta";
    case TMotivoRepInterr::repTempoDesaceleracao: return "msgTempoDesaceleracao";
    case TMotivoRepInterr::repAcelValidacao: return "msgRepAcelValidacao";
    case TMotivoRepInterr::repOpacidadeElevada: return "msgRepOpacidadeElevada";
    case TMotivoRepInterr::inCO2Baixo: return "msgCO2Baixo";
    case TMotivoRepInterr::inHCElevado: return "msgHCElevado";
    default: return {};
  }
}

// Out of range is tested first and wins: an unstable result with the motive repRpmForaFaixa still
// gives msgRpmForaFaixa.
std::string_view ChaveFalhaRpm(const TGeral& g) {
  if (g.Rpm.Resultado == TResultadoLocal::rpmFora || g.MotivoRepInterr == TMotivoRepInterr::repRpmForaFaixa) {
    return "msgRpmForaFaixa";
  }
  if (g.Rpm.Resultado == TResultadoLocal::rpmInstavel || g.MotivoRepInterr == TMotivoRepInterr::repRpmInstavel) {
    return "msgRpmInstavel";
  }
  return {};
}

void AcrescentaFalhaRpm(TesteEmGravacao& teste) {
  const TGeral& g = teste.geral;
  if (g.Rpm.Resultado == TResultadoLocal::rpmOk) return;
  // The speed's name goes in without a line break, so the failure text after it completes the same
  // line. RpmErroIn holds one value, so at most one of the two names is added.
  if (g.RpmErroIn == TTipoRotacao::rML) teste.geral.Informacoes += teste.textos.Mensagem("msgML") + ": ";
  if (g.RpmErroIn == TTipoRotacao::rMA) teste.geral.Informacoes += teste.textos.Mensagem("msgMA") + ": ";
  if (const std::string_view chave = ChaveFalhaRpm(g); !chave.empty()) AcrescentaMensagem(teste, chave);
}

void AcrescentaCorteForaDaFaixa(TesteEmGravacao& teste) {
  if (teste.geral.Rpm.ResultadoRC == TResultadoLocal::rpmFora) AcrescentaMensagem(teste, "msgRpmRCForaFaixa");
}

void AcrescentaGasesReprovados(TesteEmGravacao& teste) {
  if (GasesReprovados(teste)) AcrescentaMensagem(teste, "msgRepGases");
}

// The order of these calls is the order of the lines in the saved text. The additional field's
// value comes first, and the gas line last, even when the motive has already added its own line.
void TEscritaResultados::MontaInformacoes(TesteEmGravacao& teste) const {
  if (!teste.valorCampoAdd1.empty()) AcrescentaLinha(teste, teste.valorCampoAdd1);
  AcrescentaCapturasEDiluicao(teste);
  AcrescentaCorteForaDaFaixa(teste);
  if (const std::string_view chave = ChaveDoMotivo(teste.geral.MotivoRepInterr); !chave.empty()) {
    AcrescentaMensagem(teste, chave);
  }
  AcrescentaGasesReprovados(teste);
}

// Lines are not merged: three readings, two of them with a cut-off speed of 0, give the same line
// twice.
void AcrescentaSemRotacaoCorte(TesteEmGravacao& teste) {
  for (const auto& leitura : teste.leituras) {
    if (leitura->Limites.RotacaoCorte() == 0) AcrescentaMensagem(teste, "msgNotRC");
  }
}

}  // namespace fumetra::normframework

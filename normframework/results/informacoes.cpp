#include "results/informacoes.h"

#include <algorithm>
#include <string_view>

namespace fumetra::normframework {
namespace {

constexpr std::string_view kQuebra = "\r\n";

void Acrescenta(TesteEmGravacao& teste, const std::string& texto) {
  teste.geral.Informacoes += texto;
  teste.geral.Informacoes += kQuebra;
}

void AcrescentaMensagem(TesteEmGravacao& teste, std::string_view chave) {
  Acrescenta(teste, teste.textos.Mensagem(chave));
}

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

// The gases failed: the average of any fuel, where the regulation judges on the averages over the
// exhausts; else any reading's idle or accelerated sample.
bool GasesReprovados(const TesteEmGravacao& teste) {
  if (teste.JulgaMediaEscapamentos()) {
    return std::any_of(teste.mediasEscapamentos.begin(), teste.mediasEscapamentos.end(),
                       [](const TMediaGasesEscapamentos& m) { return m.Resultado() == TResultadoTeste::resReprovado; });
  }
  for (const auto& leitura : teste.leituras) {
    if (!leitura->GasesCalculadosML.Aprovado || !leitura->GasesCalculadosMA.Aprovado) return true;
  }
  return false;
}

// The test's engine-speed failure: the speed it happened at, then what went wrong.
void AcrescentaFalhaRpm(TesteEmGravacao& teste) {
  const TGeral& g = teste.geral;
  if (g.Rpm.Resultado == TResultadoLocal::rpmOk) return;
  if (g.RpmErroIn == TTipoRotacao::rML) teste.geral.Informacoes += teste.textos.Mensagem("msgML") + ": ";
  if (g.RpmErroIn == TTipoRotacao::rMA) teste.geral.Informacoes += teste.textos.Mensagem("msgMA") + ": ";
  if (g.Rpm.Resultado == TResultadoLocal::rpmFora || g.MotivoRepInterr == TMotivoRepInterr::repRpmForaFaixa) {
    AcrescentaMensagem(teste, "msgRpmForaFaixa");
  } else if (g.Rpm.Resultado == TResultadoLocal::rpmInstavel ||
             g.MotivoRepInterr == TMotivoRepInterr::repRpmInstavel) {
    AcrescentaMensagem(teste, "msgRpmInstavel");
  }
}

std::string ChaveFalhaRpm(const TGeral& g) {
  if (g.Rpm.Resultado == TResultadoLocal::rpmFora || g.MotivoRepInterr == TMotivoRepInterr::repRpmForaFaixa) {
    return "msgRpmForaFaixa";
  }
  if (g.Rpm.Resultado == TResultadoLocal::rpmInstavel || g.MotivoRepInterr == TMotivoRepInterr::repRpmInstavel) {
    return "msgRpmInstavel";
  }
  return {};
}

// The oldest form: what went wrong, then where, with the registered speeds, on one line.
void AcrescentaFalhaRpmComReferencias(TesteEmGravacao& teste) {
  const TGeral& g = teste.geral;
  if (g.Rpm.Resultado == TResultadoLocal::rpmOk) return;
  const auto m = [&teste](std::string_view chave) { return teste.textos.Mensagem(chave); };
  const std::string chave = ChaveFalhaRpm(g);
  std::string linha = chave.empty() ? std::string() : m(chave);
  switch (g.RpmErroIn) {
    case TTipoRotacao::rML:
      linha += " " + m("msgMLRef") + " (" + std::to_string(teste.rpmRegistradoML) + ") / " + m("msgVariacaoML") + " (" +
               g.RpmValorErroStr + ")";
      break;
    case TTipoRotacao::rMA:
      linha += " " + m("msgMAErro") + " - " + m("msgValorLido") + " (" + std::to_string(g.RpmValorErro) + ")";
      break;
    case TTipoRotacao::rCorte:
      linha += " - " + m("msgCorteRef") + " - " + std::to_string(teste.rpmRegistradoRC);
      break;
    case TTipoRotacao::rNil:
      break;
  }
  Acrescenta(teste, linha);
}

}  // namespace

void MontaInformacoes(TesteEmGravacao& teste) {
  if (!teste.valorCampoAdd1.empty()) Acrescenta(teste, teste.valorCampoAdd1);
  if (!teste.rpmEnabled) AcrescentaMensagem(teste, "msgRpmDesabilitado");
  if (!teste.tempEnabled) AcrescentaMensagem(teste, "msgTempDesabilitado");
  if (teste.geral.FatorDiluicaoElevado) AcrescentaMensagem(teste, "msgFatorDilElevado");
  const bool comReferencias = teste.forma.InformacoesComReferencias;
  if (comReferencias) {
    AcrescentaFalhaRpmComReferencias(teste);
  } else if (teste.forma.LinhaRpmNasInformacoes) {
    AcrescentaFalhaRpm(teste);
  }
  if (teste.geral.Rpm.ResultadoRC == TResultadoLocal::rpmFora) AcrescentaMensagem(teste, "msgRpmRCForaFaixa");
  if (comReferencias && teste.geral.MotivoRepInterr == TMotivoRepInterr::repGases) {
    AcrescentaMensagem(teste, "msgRepGases");
  } else if (const std::string_view chave = ChaveDoMotivo(teste.geral.MotivoRepInterr); !chave.empty()) {
    AcrescentaMensagem(teste, chave);
  }
  if (!comReferencias && GasesReprovados(teste)) AcrescentaMensagem(teste, "msgRepGases");
}

void AcrescentaSemRotacaoCorte(TesteEmGravacao& teste) {
  for (const auto& leitura : teste.leituras) {
    if (leitura->Limites.RotacaoCorte() == 0) AcrescentaMensagem(teste, "msgNotRC");
  }
}

}  // namespace fumetra::normframework

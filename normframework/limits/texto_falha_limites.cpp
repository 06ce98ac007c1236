/*
 * Turns a limits failure into the operator's text, choosing the message key by the reason and
 * joining the parts with carriage returns. File failures share one layout, while a bad value, an
 * unreachable speed window and a missing opacity limit each add their own details.
 */
#include "limits/texto_falha_limites.h"

namespace fumetra::normframework {
namespace {

// Idle and rNil share the idle key.
std::string_view ChaveDaRotacao(TTipoRotacao rotacao) {
  switch (rotacao) {
    case TTipoRotacao::rMA: return "msgMA";
    case TTipoRotacao::rCorte: return "msgCORTE";
    case TTipoRotacao::rML:
    case TTipoRotacao::rNil: break;
  }
  return "msgML";
}

}  // namespace

std::string TextoFalhaLimites(const TFalhaLimites& falha, const std::function<std::string(std::string_view)>& mensagem) {
  const auto arquivo = [&](std::string_view chave) {
    return mensagem("msgLimitesNaoEncontrados") + "\r" + mensagem(chave) + ": " + falha.Arquivo;
  };
  switch (falha.Motivo) {
    case TMotivoFalhaLimites::ArquivoAusente: return arquivo("msgArquivoLimitesAusente");
    case TMotivoFalhaLimites::ArquivoIlegivel: return arquivo("msgArquivoLimitesIlegivel");
    case TMotivoFalhaLimites::GeralSemSecao: return arquivo("msgArquivoLimitesGeralSemSecao");
    case TMotivoFalhaLimites::SemSecaoLimite: return arquivo("msgArquivoLimitesSemSecao");
    case TMotivoFalhaLimites::ValorNaoNumerico:
      return mensagem("msgValorLimiteInvalido") + "\r" + falha.Arquivo + "\r" + falha.Detalhe;
    case TMotivoFalhaLimites::FaixaInatingivel:
      // The file line is left out when no file is known, so the text has no blank line.
      return mensagem("msgFaixaRotacaoInvalida") + (falha.Arquivo.empty() ? "" : "\r" + falha.Arquivo) + "\r" +
             mensagem(ChaveDaRotacao(falha.Rotacao)) + ": " + std::to_string(falha.Min) + " - " +
             std::to_string(falha.Max) + " rpm";
    case TMotivoFalhaLimites::OpacidadeSemLimite:
      return mensagem("msgOpacidadeMaxInvalida") + " " + falha.Detalhe + " m-1";
  }
  // Reached only by a reason that no case names, since each case returns.
  return mensagem("msgLimitesNaoEncontrados");
}

}  // namespace fumetra::normframework

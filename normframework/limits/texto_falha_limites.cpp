#include "limits/texto_falha_limites.h"

namespace fumetra::normframework {

std::string TextoFalhaLimites(const TFalhaLimites& falha, const std::function<std::string(std::string_view)>& mensagem) {
  const auto arquivo = [&](std::string_view chave) {
    return mensagem("msgLimitesNaoEncontrados") + "\r" + mensagem(chave) + ": " + falha.Arquivo;
  };
  switch (falha.Motivo) {
    case TMotivoFalhaLimites::ArquivoAusente: return arquivo("msgArquivoLimitesAusente");
    case TMotivoFalhaLimites::ArquivoIlegivel: return arquivo("msgArquivoLimitesIlegivel");
    case TMotivoFalhaLimites::SemSecaoLimite: return arquivo("msgArquivoLimitesSemSecao");
    case TMotivoFalhaLimites::ValorNaoNumerico:
      return mensagem("msgValorLimiteInvalido") + "\r" + falha.Arquivo + "\r" + falha.Detalhe;
    case TMotivoFalhaLimites::FaixaInatingivel: return mensagem("msgFaixaRotacaoInvalida") + "\r" + falha.Detalhe;
  }
  return mensagem("msgLimitesNaoEncontrados");
}

}  // namespace fumetra::normframework

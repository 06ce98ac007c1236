/*
 * Turns the raw key texts of a limits document into numbers, Booleans and texts. The integer and
 * real reads share one template and differ only in the parser handed to it; the Boolean read goes
 * through the integer one, so a bad Boolean is noted as well. Texts are handed over as found: a
 * key present with an empty value gives an empty text, and only a missing key gives the default.
 */
#include "limits/documento_limites.h"

#include "numbers/number_format.h"

namespace fumetra::normframework {
namespace {

// An empty value is a value not given; one that does not parse gives the default and is noted.
template <class T, class Conversao>
T Numero(const TDocumentoLimites& doc, std::string_view secao, std::string_view chave, T padrao, Conversao converte) {
  const std::optional<std::string> valor = doc.Documento().Value(secao, chave);
  if (!valor || valor->empty()) return padrao;
  if (const auto numero = converte(*valor)) return static_cast<T>(*numero);
  TNotasLimites* notas = doc.Notas();
  // A note already taken is kept; later bad values still give their defaults but leave no trace.
  if (notas && !notas->ValorInvalido) {
    notas->ValorInvalido = "[" + std::string(secao) + "] " + std::string(chave) + "=" + *valor;
  }
  return padrao;
}

}  // namespace

std::string LerTexto(const TDocumentoLimites& doc, std::string_view secao, std::string_view chave,
                     std::string_view padrao) {
  std::optional<std::string> valor = doc.Documento().Value(secao, chave);
  return valor ? std::move(*valor) : std::string(padrao);
}

int32_t LerInteiro(const TDocumentoLimites& doc, std::string_view secao, std::string_view chave, int32_t padrao) {
  return Numero(doc, secao, chave, padrao, [](std::string_view v) { return numbers::ParseInt32(v); });
}

bool LerBooleano(const TDocumentoLimites& doc, std::string_view secao, std::string_view chave, bool padrao) {
  return LerInteiro(doc, secao, chave, padrao ? 1 : 0) != 0;
}

double LerReal(const TDocumentoLimites& doc, std::string_view secao, std::string_view chave, double padrao) {
  return Numero(doc, secao, chave, padrao, [](std::string_view v) { return numbers::ParseReal(v); });
}

}  // namespace fumetra::normframework

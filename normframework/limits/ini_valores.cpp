/*
 * Reads typed values from a borrowed document, which must outlive the reader. The pointer is
 * checked before the document is touched, so a reader built on null answers with defaults; Bool
 * relies on the check in Integer.
 */
#include "limits/ini_valores.h"

#include "ini/ini_document.h"
#include "numbers/number_format.h"

namespace fumetra::normframework {

int32_t IniValores::Integer(std::string_view secao, std::string_view chave, int32_t padrao) const {
  if (!documento_) return padrao;
  const auto valor = documento_->Value(secao, chave);
  return valor ? numbers::ParseInt32Or(*valor, padrao) : padrao;
}

bool IniValores::Bool(std::string_view secao, std::string_view chave, bool padrao) const {
  return Integer(secao, chave, padrao ? 1 : 0) != 0;
}

double IniValores::Real(std::string_view secao, std::string_view chave, double padrao) const {
  if (!documento_) return padrao;
  const auto valor = documento_->Value(secao, chave);
  return valor ? numbers::ParseRealOr(*valor, padrao) : padrao;
}

std::string IniValores::Text(std::string_view secao, std::string_view chave, std::string_view padrao) const {
  if (!documento_) return std::string(padrao);
  const auto valor = documento_->Value(secao, chave);
  // A key present with an empty value gives the empty text, not the default.
  return valor ? *valor : std::string(padrao);
}

bool IniValores::SecaoExiste(std::string_view secao) const {
  return documento_ && documento_->SectionExists(secao);
}

}  // namespace fumetra::normframework

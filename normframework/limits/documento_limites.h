#pragma once
// A limits file as its loader reads it: the typed lookups of the profile functions (a missing key,
// an empty value or one that does not parse gives the default), which also note the first value
// read as a number that is not one, so that an official test refuses a file only for a value it
// really reads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ini/ini_document.h"

namespace fumetra::normframework {

// What the loader met in one file.
struct TNotasLimites {
  std::optional<std::string> ValorInvalido;  // "[section] key=value", the first read as a number that is not one
};

class TDocumentoLimites {
 public:
  // Implicit, so that a plain document (a test's, a file nobody checks) reads as one; notas may be
  // null when nobody asks what was met.
  TDocumentoLimites(const ini::IniDocument& documento, TNotasLimites* notas = nullptr)  // NOLINT
      : documento_(documento), notas_(notas) {}

  const ini::IniDocument& Documento() const { return documento_; }
  TNotasLimites* Notas() const { return notas_; }

 private:
  const ini::IniDocument& documento_;
  TNotasLimites* notas_;
};

std::string LerTexto(const TDocumentoLimites& doc, std::string_view secao, std::string_view chave,
                     std::string_view padrao);
int32_t LerInteiro(const TDocumentoLimites& doc, std::string_view secao, std::string_view chave, int32_t padrao);
// An integer other than 0; the words true and false are not numbers.
bool LerBooleano(const TDocumentoLimites& doc, std::string_view secao, std::string_view chave, bool padrao);
// With a decimal comma.
double LerReal(const TDocumentoLimites& doc, std::string_view secao, std::string_view chave, double padrao);

}  // namespace fumetra::normframework

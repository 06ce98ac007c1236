#pragma once
// Whether a listed test may be opened: its general record (geral.xml), then its first reading
// record (leituras.xml), then its information record (info.xml, through the details) must pass
// their integrity checks, in this order; the first failure ends the checks. A missing or unreadable
// file is not a failed check: its error is thrown to the caller, which shows it.
#include <cstdint>
#include <string>

#include "domain/records.h"

namespace fumetra::services::busca {

// The checks, behind an interface so the decision is tested without files.
class TVerificadorTeste {
 public:
  virtual ~TVerificadorTeste() = default;
  virtual bool VerificaCK(const std::string& arquivo, int64_t cod) = 0;
  virtual domain::TDetalhesTeste CarregaDetalhes(const std::string& pastaTeste, int64_t cod) = 0;
};

struct TVerificacaoTeste {
  bool valido = false;
  domain::TDetalhesTeste detalhes;  // read only when the first two checks held
};

TVerificacaoTeste VerificaTeste(TVerificadorTeste& verificador, const std::string& pastaTeste, int64_t cod);

}  // namespace fumetra::services::busca

/*
 * Translates library codes by searching one table through Procura, which both public functions
 * use. A code is therefore known exactly when it has a row, and a new row changes both answers
 * together.
 */
#include "opacimetro/converte_retorno.h"

namespace fumetra::services::opacimetro {

using fumetra::domain::TResultado;

namespace {
struct Conversao {
  int32_t codigo;
  TResultado resultado;
};

// Keep each code in one row only: the search stops at the first match, so a second row would never
// be reached.
constexpr Conversao kConversoes[] = {
    {0, TResultado::tErrNone},          {-13, TResultado::tErrNone},        {-23, TResultado::tErrNone},
    {-30, TResultado::tErrNone},        {-10, TResultado::tErrTimeOut},     {-18, TResultado::tErrTimeOut},
    {-24, TResultado::tErrTimeOut},     {-25, TResultado::tErrTimeOut},     {-29, TResultado::tErrTimeOut},
    {-14, TResultado::tEquipNotInic},   {-31, TResultado::tErrHeaters},     {-32, TResultado::tErrFans},
    {-33, TResultado::tErrOpac},        {-34, TResultado::tErrPressAutoZero},
};

// Null means that the code has no row.
const Conversao* Procura(int32_t codigo) {
  for (const Conversao& c : kConversoes) {
    if (c.codigo == codigo) return &c;
  }
  return nullptr;
}
}  // namespace

TResultado MapeiaRetorno(int32_t codigo) {
  const Conversao* c = Procura(codigo);
  return c != nullptr ? c->resultado : TResultado::tErrDesconhecido;
}

bool RetornoConhecido(int32_t codigo) { return Procura(codigo) != nullptr; }

}  // namespace fumetra::services::opacimetro

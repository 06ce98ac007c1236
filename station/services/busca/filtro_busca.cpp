/*
 * Turns the typed text into a folded filter and tests records against it by plain substring
 * search. MontaFiltro settles the kind of filter, Aceita chooses the fields that kind looks at,
 * and ContemPadrao does the matching. Patterns and fields must both pass through text::FoldCase
 * first, because the matching itself compares bytes.
 */
#include "busca/filtro_busca.h"

#include <algorithm>

#include "text/case_fold.h"

namespace fumetra::services::busca {
namespace {

constexpr std::array<std::string_view, 15> kLetrasAcentuadas = {"ç", "á", "é", "í", "ó", "ú", "ã", "õ",
                                                                 "ñ", "ü", "à", "è", "ì", "ò", "ù"};

bool SoDigitos(std::string_view texto) {
  return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string AcentosComoCuringa(std::string_view texto) {
  std::string resultado;
  resultado.reserve(texto.size());
  for (size_t pos = 0; pos < texto.size();) {
    // Letters can take several bytes, so a whole letter is compared and skipped at once. Near the
    // end substr returns a shorter piece, which simply does not match.
    const auto letra = std::find_if(kLetrasAcentuadas.begin(), kLetrasAcentuadas.end(),
                                    [&](std::string_view l) { return texto.substr(pos, l.size()) == l; });
    if (letra != kLetrasAcentuadas.end()) {
      resultado += '%';
      pos += letra->size();
    } else {
      resultado += texto[pos++];
    }
  }
  return resultado;
}

const std::string& Campo(const TCamposDobrados& campos, TCampoBusca campo) {
  return campos[static_cast<size_t>(campo)];
}

}  // namespace

TCamposDobrados DobraCampos(const TRegistroIndice& registro) {
  TCamposDobrados campos;
  for (size_t i = 0; i < kQtdCampos; ++i) campos[i] = text::FoldCase(TextoCampo(registro, static_cast<TCampoBusca>(i)));
  return campos;
}

TFiltroBusca MontaFiltro(std::string_view textoPesquisa) {
  TFiltroBusca filtro;
  const std::string t = text::Trim(textoPesquisa);
  if (t.empty()) return filtro;
  filtro.tipo = SoDigitos(t) ? TFiltroBusca::TTipo::Digitos : TFiltroBusca::TTipo::Geral;
  filtro.texto = text::FoldCase(t);
  // The letters are replaced before folding, so only those typed in lower case become wildcards:
  // "João" gives "jo%o".
  filtro.proprietario = text::FoldCase(AcentosComoCuringa(t));
  return filtro;
}

// Looks for the pieces between the '%' signs in order, each after the end of the one before.
// Taking the leftmost place leaves the most text for the rest, so no backtracking is needed. With
// "jo%o" on "joao", "jo" ends at 2 and "o" is found at 3. An empty pattern, or one of '%' alone,
// matches everything.
bool ContemPadrao(std::string_view texto, std::string_view padrao) {
  size_t pos = 0;
  size_t inicio = 0;
  while (inicio <= padrao.size()) {
    const size_t fim = std::min(padrao.find('%', inicio), padrao.size());
    const std::string_view trecho = padrao.substr(inicio, fim - inicio);
    if (!trecho.empty()) {
      const size_t achado = texto.find(trecho, pos);
      if (achado == std::string_view::npos) return false;
      pos = achado + trecho.size();
    }
    // After the last piece this is padrao.size() + 1, which ends the loop.
    inicio = fim + 1;
  }
  return true;
}

bool Aceita(const TFiltroBusca& filtro, int64_t cod, const TCamposDobrados& campos) {
  // Comes before the kind of filter, so an empty search leaves out records without a code too.
  if (cod <= 0) return false;
  using TTipo = TFiltroBusca::TTipo;
  const std::string& t = filtro.texto;
  switch (filtro.tipo) {
    case TTipo::Todos: return true;
    case TTipo::Digitos:
      return ContemPadrao(Campo(campos, TCampoBusca::placa), t) || ContemPadrao(Campo(campos, TCampoBusca::data), t);
    case TTipo::Geral:
      return ContemPadrao(Campo(campos, TCampoBusca::placa), t) ||
             ContemPadrao(Campo(campos, TCampoBusca::proprietario), filtro.proprietario) ||
             ContemPadrao(Campo(campos, TCampoBusca::resultado), t) ||
             ContemPadrao(Campo(campos, TCampoBusca::data), t) || ContemPadrao(Campo(campos, TCampoBusca::teste), t);
  }
  return false;
}

}  // namespace fumetra::services::busca

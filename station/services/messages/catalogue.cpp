/*
 * Stores each key's three texts in column order and answers lookups by key and column number.
 * Language names become columns through IndiceIdioma, whose -1 for an unknown name leads to the
 * default column in both SiglaDoIdioma and Texto.
 */
#include "messages/catalogue.h"

namespace fumetra::services {

int IndiceIdioma(std::string_view nome) {
  for (size_t i = 0; i < kIdiomas.size(); ++i) {
    if (kIdiomas[i] == nome) return static_cast<int>(i);
  }
  return -1;
}

std::string SiglaDoIdioma(std::string_view nome) {
  static constexpr std::array<std::string_view, 3> kSiglas = {"PT", "EN", "ES"};
  const int indice = IndiceIdioma(nome);
  return std::string(kSiglas[indice < 0 ? kIdiomaPadrao : indice]);
}

TCatalogo::TCatalogo(std::initializer_list<TEntradaCatalogo> entradas) {
  for (const TEntradaCatalogo& e : entradas) Adiciona(e);
}

void TCatalogo::Adiciona(const TEntradaCatalogo& entrada) {
  std::array<std::string, 3> textos;
  for (size_t i = 0; i < textos.size(); ++i) textos[i] = std::string(entrada.textos[i]);
  // emplace leaves an existing key alone, so the first of two entries with the same key wins.
  textos_.emplace(std::string(entrada.chave), std::move(textos));
}

std::optional<std::string> TCatalogo::Texto(std::string_view chave, int idioma) const {
  const auto found = textos_.find(std::string(chave));
  if (found == textos_.end()) return std::nullopt;
  const auto& textos = found->second;
  // The range test comes first, so -1 never indexes the array.
  if (idioma < 0 || idioma >= static_cast<int>(textos.size()) || textos[idioma].empty()) {
    return textos[kIdiomaPadrao];
  }
  return textos[idioma];
}

bool TCatalogo::Contem(std::string_view chave) const { return textos_.count(std::string(chave)) != 0; }

}  // namespace fumetra::services

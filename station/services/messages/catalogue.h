#pragma once
// A three-language text catalogue: each key holds a Português, an English and an Español text.
// The station's general catalogue and every window's own captions are catalogues of this kind.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fumetra::services {

// Languages in catalogue column order; the first is the default language.
inline constexpr std::array<std::string_view, 3> kIdiomas = {"Português", "English", "Español"};
inline constexpr int kIdiomaPadrao = 0;

// Column of a language name as the configuration stores it (exact spelling), or -1.
int IndiceIdioma(std::string_view nome);

// The two-letter code of a configured language name: "PT", "EN" or "ES"; any other name gives "PT".
std::string SiglaDoIdioma(std::string_view nome);

struct TEntradaCatalogo {
  std::string_view chave;
  std::array<std::string_view, 3> textos;
};

class TCatalogo {
 public:
  TCatalogo(std::initializer_list<TEntradaCatalogo> entradas);
  template <typename Range>
  explicit TCatalogo(const Range& entradas) {
    for (const TEntradaCatalogo& e : entradas) Adiciona(e);
  }

  // The key's text in the language; an empty text gives the default language's text. Nothing
  // when the key is not in the catalogue.
  std::optional<std::string> Texto(std::string_view chave, int idioma) const;
  bool Contem(std::string_view chave) const;
  size_t Tamanho() const { return textos_.size(); }

 private:
  void Adiciona(const TEntradaCatalogo& entrada);
  std::unordered_map<std::string, std::array<std::string, 3>> textos_;
};

}  // namespace fumetra::services

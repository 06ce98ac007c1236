#pragma once
// The captions of the message dialogs' seven buttons, per language. TMensagens is created on the
// first message; before that the captions are empty.
#include <string>
#include <string_view>

namespace fumetra::services {

struct TLegendasBotoes {
  std::string sim, nao, cancelar, ok, tentarNovamente, abortar, ignorar;
  bool Vazias() const;
};

// The captions for a language value ("PT" or "Português", "EN" or "English", "ES" or "Español",
// exact spelling); false for any other value.
bool LegendasDoIdioma(std::string_view idioma, TLegendasBotoes& legendas);

class TMensagens {
 public:
  static TMensagens& GetInstance();

  const std::string& Idioma() const { return fIdioma_; }
  // A new value is stored and sets the captions for it; a value of no known language keeps the
  // captions as they are.
  void SetIdioma(std::string_view idioma);
  const TLegendasBotoes& Legendas() const { return legendas_; }

 private:
  std::string fIdioma_;
  TLegendasBotoes legendas_;
};

}  // namespace fumetra::services

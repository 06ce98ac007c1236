#pragma once
// Translators and the language dispatcher. Every window that shows fixed texts owns a translator
// over its catalogue; all translators are registered with the one process-wide dispatcher, so a
// single language switch retranslates every open window. A translator created later starts in the
// dispatcher's current language.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/catalogue.h"

namespace fumetra::services {

class TTradutor {
 public:
  explicit TTradutor(const TCatalogo& catalogo);
  ~TTradutor();
  TTradutor(const TTradutor&) = delete;
  TTradutor& operator=(const TTradutor&) = delete;

  // The current language's name (one of kIdiomas).
  const std::string& Idioma() const { return idioma_; }
  // A name that is none of kIdiomas leaves the language as it is. The window's handler runs on
  // every change.
  void SetIdioma(std::string_view nome);
  void SetOnIdiomaAlterado(std::function<void()> handler) { onIdiomaAlterado_ = std::move(handler); }

  // The key's text in the current language (the default language's when that one is empty).
  std::optional<std::string> Texto(std::string_view chave) const;
  const TCatalogo& Catalogo() const { return catalogo_; }

 private:
  const TCatalogo& catalogo_;
  std::string idioma_;
  std::function<void()> onIdiomaAlterado_;
};

class TDispatcher {
 public:
  const std::string& Idioma() const { return idioma_; }
  // Switches every registered translator; a name that is none of kIdiomas is ignored.
  void SetIdioma(std::string_view nome);

 private:
  friend class TTradutor;
  void Registra(TTradutor* tradutor);
  void Remove(TTradutor* tradutor);
  std::string idioma_{kIdiomas[kIdiomaPadrao]};
  std::vector<TTradutor*> tradutores_;
};

// The process-wide dispatcher.
TDispatcher& Dispatcher();

// A translator's text for the key with every '¤' turned into CR, or the key itself (same
// replacement) when the translator has no text for it: ready texts pass through unchanged.
std::string TraduzTexto(const TTradutor* tradutor, std::string_view chave);

}  // namespace fumetra::services

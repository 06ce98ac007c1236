/*
 * Keeps translators in step with one dispatcher: each registers itself on construction, starts in
 * the dispatcher's language and leaves the list on destruction. A switch goes from the dispatcher
 * to the translators, whose handlers then run.
 */
#include "messages/translator.h"

#include <algorithm>

#include "messages/line_breaks.h"

namespace fumetra::services {

TTradutor::TTradutor(const TCatalogo& catalogo) : catalogo_(catalogo), idioma_(Dispatcher().Idioma()) {
  Dispatcher().Registra(this);
}

TTradutor::~TTradutor() { Dispatcher().Remove(this); }

void TTradutor::SetIdioma(std::string_view nome) {
  if (IndiceIdioma(nome) < 0 || nome == idioma_) return;
  idioma_ = std::string(nome);
  // Runs after the new name is stored, so texts the handler fetches are already in that language.
  if (onIdiomaAlterado_) onIdiomaAlterado_();
}

std::optional<std::string> TTradutor::Texto(std::string_view chave) const {
  return catalogo_.Texto(chave, IndiceIdioma(idioma_));
}

void TDispatcher::SetIdioma(std::string_view nome) {
  if (IndiceIdioma(nome) < 0) return;
  // Stored before the loop: a translator created by a handler is not in the snapshot but starts in
  // the new language.
  idioma_ = std::string(nome);
  // A handler may open or close windows: switch a snapshot, skipping translators gone meanwhile.
  const std::vector<TTradutor*> snapshot = tradutores_;
  for (TTradutor* tradutor : snapshot) {
    // The pointer is looked up in the live list before it is dereferenced.
    if (std::find(tradutores_.begin(), tradutores_.end(), tradutor) != tradutores_.end()) tradutor->SetIdioma(nome);
  }
}

void TDispatcher::Registra(TTradutor* tradutor) { tradutores_.push_back(tradutor); }

void TDispatcher::Remove(TTradutor* tradutor) {
  tradutores_.erase(std::remove(tradutores_.begin(), tradutores_.end(), tradutor), tradutores_.end());
}

TDispatcher& Dispatcher() {
  static TDispatcher dispatcher;
  return dispatcher;
}

std::string TraduzTexto(const TTradutor* tradutor, std::string_view chave) {
  if (tradutor) {
    if (auto texto = tradutor->Texto(chave)) return QuebrasParaCR(*texto);
  }
  return QuebrasParaCR(chave);
}

}  // namespace fumetra::services

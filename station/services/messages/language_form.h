#pragma once
// The language form: it carries the station's general catalogue (its translator silTradutor) and
// the dispatcher that switches every window's translator. The main window creates it when it is
// first shown and keeps it until exit; while it exists it is reached through Atual().
#include <functional>
#include <string>
#include <string_view>

#include "messages/translator.h"

namespace fumetra::services {

// The language the configuration holds now ([regional] idioma, a name such as "Español").
using TIdiomaConfigurado = std::function<std::string()>;
// The station's configuration store (TConfGeral::GI()).
std::string IdiomaDaConfiguracao();

class TfrmIdioma {
 public:
  // installationFolder: where data/conf/msgs.ini is looked up; idiomaConfigurado: asked at every
  // msgs.ini lookup, so a language changed in the configuration applies at once.
  explicit TfrmIdioma(std::string installationFolder, TIdiomaConfigurado idiomaConfigurado = IdiomaDaConfiguracao);
  ~TfrmIdioma();
  TfrmIdioma(const TfrmIdioma&) = delete;
  TfrmIdioma& operator=(const TfrmIdioma&) = delete;

  static TfrmIdioma* Atual();

  // Takes the configured language ([regional] idioma): when it is not empty, the dispatcher
  // switches every window to it.
  void FormCreate(std::string_view idiomaConfigurado);

  // The text of a message key or error number in the current language, with every '¤' turned
  // into CR; when the catalogue has none, the text of msgs.ini as stored, in the language the
  // configuration holds at the time of the call; else empty.
  std::string GetMsg(std::string_view chave) const;

  TTradutor& silTradutor() { return tradutor_; }
  const TTradutor& silTradutor() const { return tradutor_; }
  TDispatcher& silDispatcher() { return Dispatcher(); }

 private:
  std::string installationFolder_;
  TIdiomaConfigurado idiomaConfigurado_;
  TTradutor tradutor_;
};

}  // namespace fumetra::services

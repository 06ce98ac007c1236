/*
 * Finds message texts in the general catalogue first and in msgs.ini second, and tracks the
 * current form through one static pointer. The constructor sets that pointer, so the newest form
 * is the current one.
 */
#include "messages/language_form.h"

#include "config/conf_geral.h"
#include "ini/ini_file.h"
#include "messages/line_breaks.h"
#include "messages/station_catalogue.h"
#include "paths/path_resolver.h"

namespace fumetra::services {
namespace {

TfrmIdioma*& Instance() {
  static TfrmIdioma* form = nullptr;
  return form;
}

}  // namespace

std::string IdiomaDaConfiguracao() { return config::TConfGeral::GI().Regional().Idioma; }

TfrmIdioma::TfrmIdioma(std::string installationFolder, TIdiomaConfigurado idiomaConfigurado)
    : installationFolder_(std::move(installationFolder)),
      idiomaConfigurado_(std::move(idiomaConfigurado)),
      tradutor_(CatalogoEstacao()) {
  Instance() = this;
}

TfrmIdioma::~TfrmIdioma() {
  // Only the form still registered clears the pointer; an older one destroyed later leaves its
  // successor reachable.
  if (Instance() == this) Instance() = nullptr;
}

TfrmIdioma* TfrmIdioma::Atual() { return Instance(); }

void TfrmIdioma::FormCreate(std::string_view idiomaConfigurado) {
  if (!idiomaConfigurado.empty()) silDispatcher().SetIdioma(idiomaConfigurado);
}

std::string TfrmIdioma::GetMsg(std::string_view chave) const {
  // A missing key becomes an empty text here, so both cases fall through to msgs.ini.
  std::string texto = QuebrasParaCR(tradutor_.Texto(chave).value_or(std::string()));
  if (!texto.empty()) return texto;
  const fumetra::ini::IniFile msgs(fumetra::paths::ResolveIn(installationFolder_, "data\\conf\\msgs.ini"));
  const std::string idioma = idiomaConfigurado_ ? idiomaConfigurado_() : std::string();
  // The key is the section; for "Español" the entry read is DescricaoES.
  return msgs.ReadString(chave, "Descricao" + SiglaDoIdioma(idioma), "");
}

}  // namespace fumetra::services

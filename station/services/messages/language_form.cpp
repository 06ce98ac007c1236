#include "messages/language_form.h"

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

TfrmIdioma::TfrmIdioma(std::string installationFolder)
    : installationFolder_(std::move(installationFolder)), tradutor_(CatalogoEstacao()) {
  Instance() = this;
}

TfrmIdioma::~TfrmIdioma() {
  if (Instance() == this) Instance() = nullptr;
}

TfrmIdioma* TfrmIdioma::Atual() { return Instance(); }

void TfrmIdioma::FormCreate(std::string_view idiomaConfigurado) {
  idiomaConfigurado_ = std::string(idiomaConfigurado);
  if (!idiomaConfigurado_.empty()) silDispatcher().SetIdioma(idiomaConfigurado_);
}

std::string TfrmIdioma::GetMsg(std::string_view chave) const {
  std::string texto = QuebrasParaCR(tradutor_.Texto(chave).value_or(std::string()));
  if (!texto.empty()) return texto;
  const fumetra::ini::IniFile msgs(fumetra::paths::ResolveIn(installationFolder_, "data\\conf\\msgs.ini"));
  return msgs.ReadString(chave, "Descricao" + SiglaDoIdioma(idiomaConfigurado_), "");
}

}  // namespace fumetra::services

/*
 * Builds a new ini object on each call, its path resolved under the installation directory
 * configured at that moment.
 */
#include "engine/respostas_formulario.h"

#include "config/conf_geral.h"
#include "paths/path_resolver.h"

namespace fumetra::normframework {

ini::IniFile RespostasFormulario() {
  return ini::IniFile(paths::ResolveIn(config::TConfGeral::GI().DirInstalacao(), "\\data\\personal\\res_frm.ini"));
}

}  // namespace fumetra::normframework

/*
 * Looks for the stored path's file on demand and remembers a hit, never a miss.
 */
#include "paths/caminho_resolvido.h"

#include "fs/file_io.h"
#include "paths/path_resolver.h"

namespace fumetra::paths {

const std::string& TCaminhoResolvido::Nativo() const {
  if (!encontrado_) {
    nativo_ = Resolve(armazenado_);
    encontrado_ = fs::FileExists(nativo_);
  }
  return nativo_;
}

}  // namespace fumetra::paths

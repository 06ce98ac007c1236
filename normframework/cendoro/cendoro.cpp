#include "cendoro/cendoro.h"

#include "exports/regulation_class.h"

namespace fumetra::normframework {

TCendoro& TCendoro::GI() {
  static TCendoro engine;
  return engine;
}

// The regulation's procedures (car, motorcycle, diesel) are not there yet: an official test ends
// right after the selection with tErrDesconhecido, having measured and saved nothing.
domain::TResultado TCendoro::ExecutaOficial() { return domain::TResultado::tErrDesconhecido; }

}  // namespace fumetra::normframework

FUMETRA_REGULATION_CLASS(fumetra::normframework::TCendoro)

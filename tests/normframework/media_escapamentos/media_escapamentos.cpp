// A regulation that judges the gases on the average over the exhausts: the Cendoro procedures
// with that judgement switched on. No shipped regulation does this; the tests load this plug-in
// from a regulation folder of their own.
#include "cendoro/cendoro.h"
#include "exports/regulation_class.h"

namespace fumetra::normframework {

class TMediaEscapamentos : public TCendoro {
 public:
  TMediaEscapamentos() { SetLimitesOfMediaEscap(true); }

  static TMediaEscapamentos& GI() {
    static TMediaEscapamentos engine;
    return engine;
  }
};

}  // namespace fumetra::normframework

FUMETRA_REGULATION_CLASS(fumetra::normframework::TMediaEscapamentos)

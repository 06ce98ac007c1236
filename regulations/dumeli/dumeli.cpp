#include "dumeli.h"

namespace fumetra::normframework {

TDumeli::TDumeli() : TNormativaAntiga(kVarianteDumeli) {}

TDumeli& TDumeli::GI() {
  static TDumeli engine;
  return engine;
}

}  // namespace fumetra::normframework

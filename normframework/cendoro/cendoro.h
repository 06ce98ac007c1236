#pragma once
// The Cendoro regulation: the framework's engine plus the regulation's official branch. Everything
// else about the regulation (steps, limits, times, checklists, templates) comes from its folder's
// data files.
#include "engine/normativa.h"

namespace fumetra::normframework {

class TCendoro : public TNormativa {
 public:
  // The plug-in's engine, created on first use; it lives until the plug-in is unloaded.
  static TCendoro& GI();

 protected:
  domain::TResultado ExecutaOficial() override;
};

}  // namespace fumetra::normframework

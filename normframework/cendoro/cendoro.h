#pragma once
// The Cendoro regulation: the framework's engine plus the regulation's official branch, with the
// official gas test of a car and of a motorcycle and the official opacity test. Everything else
// about the regulation (steps, limits, times, checklists, templates) comes from its folder's data
// files.
#include "procedimentos/procedimentos_oficiais.h"

namespace fumetra::normframework {

class TCendoro : public TProcedimentosOficiais {
 public:
  // The plug-in's engine, created on first use; it lives until the plug-in is unloaded.
  static TCendoro& GI();

  domain::TResultado ProcedimentoCarro() override;
  domain::TResultado ProcedimentoMoto() override;
  domain::TResultado ProcedimentoDiesel() override;
};

}  // namespace fumetra::normframework

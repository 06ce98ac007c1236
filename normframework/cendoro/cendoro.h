#pragma once
// The Cendoro regulation: the framework's engine plus the regulation's official branch, with the
// official gas test of a car and of a motorcycle and the official opacity test. Everything else
// about the regulation (steps, limits, times, checklists, templates) comes from its folder's data
// files.
#include "engine/normativa.h"

namespace fumetra::normframework {

class TCendoro : public TNormativa {
 public:
  // The plug-in's engine, created on first use; it lives until the plug-in is unloaded.
  static TCendoro& GI();

  domain::TResultado ProcedimentoCarro();
  domain::TResultado ProcedimentoMoto();
  domain::TResultado ProcedimentoDiesel();

 protected:
  // The procedure of the vehicle and instrument, then the regulation's save rule. When no
  // procedure applies nothing is saved and the test ends normally.
  domain::TResultado ExecutaOficial() override;

 private:
  struct TPassosGases;
  domain::TResultado ProcedimentoGases(const TPassosGases& passos);
  // The measurements of one fuel of one exhaust; false when the procedure must end with Resultado.
  bool MedeCombustivel(const TPassosGases& passos, domain::TResultado& Resultado);
  // The test is saved when the procedure ended normally, or the test was rejected, or it failed for
  // black smoke or for the HC ceiling; never twice.
  bool DeveSalvar(domain::TResultado resultado) const;
  bool AvisaResultadoRpm();
  bool PerguntaFumacaPreta();
};

}  // namespace fumetra::normframework

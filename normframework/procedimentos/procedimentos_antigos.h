#pragma once
// The official gas procedures of the oldest generation's regulations (Dumeli, Esparo): the car
// with crankcase decontamination, the secondary-air-injection check at the accelerated speed and
// the deceleration attempts before the idle measurement, and the motorcycle with the idle
// measurement alone. The regulations differ only in the choices of TVarianteAntiga.
#include "procedimentos/procedimentos_oficiais.h"

namespace fumetra::normframework {

// What sets one regulation of this generation apart.
struct TVarianteAntiga {
  // Before each air injection, forget the failed accelerated measurement so that the
  // re-measurement decides the reading's verdict (and the test's, when its gas failure came from
  // this reading alone); else the test keeps the failure and the reading shows the last one.
  bool ZeraResultadoAntesDaInjecao = true;
};

class TProcedimentosAntigos : public TProcedimentosOficiais {
 public:
  TProcedimentosAntigos(const TGeracao& geracao, const TVarianteAntiga& variante);

  domain::TResultado ProcedimentoCarro() override;
  domain::TResultado ProcedimentoMoto() override;
  // Measures at the accelerated speed; a failed reading gets up to two air injections, each
  // followed by a new measurement. 0 when it ran to its end (whatever the verdict), else the
  // phase's result.
  domain::TResultado VerificaInjecaoAr();

 private:
  // The probe check of a single exhaust, else the next exhaust's message.
  domain::TResultado AnunciaEscapamento();
  domain::TResultado MedeMarchaLenta();
  // One fuel of one exhaust of the car; false when the procedure must end with resultado.
  bool MedeCombustivelCarro(uint16_t& tentativasDesacel, domain::TResultado& resultado);
  // The walk over exhausts and fuels shared by the car and the motorcycle.
  template <class PorCombustivel>
  domain::TResultado PercorreLeituras(PorCombustivel&& porCombustivel);
  // The measurement at the accelerated speed inside the air-injection check.
  domain::TResultado MedeMA(uint32_t& base, uint32_t tempoMax);
  // One air injection: pump to purge, hold the accelerated speed, pump back to measuring.
  domain::TResultado InjetaAr(uint32_t tempo, int32_t deslocamento);
  // Forgets the failed accelerated verdict before an injection (see TVarianteAntiga).
  void ZeraResultadoDaInjecao(TLeituraOficial& leitura);

  const TVarianteAntiga variante_;
};

}  // namespace fumetra::normframework

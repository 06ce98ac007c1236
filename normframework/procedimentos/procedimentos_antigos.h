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
  explicit TProcedimentosAntigos(const TVarianteAntiga& variante);

  domain::TResultado ProcedimentoCarro() override;
  domain::TResultado ProcedimentoMoto() override;
  // Measures at the accelerated speed; a failed reading gets up to two air injections, each
  // followed by a new measurement. 0 when it ran to its end (whatever the verdict), else the
  // phase's result.
  domain::TResultado VerificaInjecaoAr();

 protected:
  // The vehicle category alone picks the procedure (the car's or the motorcycle's), whatever
  // instrument is configured; Dumeli's official branch follows the instrument instead.
  domain::TEquipamento EquipamentoDoProcedimento() const override { return domain::TEquipamento::eqK7; }

  // The probe check of a single exhaust, else the next exhaust's message.
  domain::TResultado AnunciaEscapamento();
  // The walk over exhausts and fuels: porEscapamento() at the start of each exhaust (a non-zero
  // code ends the walk with it), then for each fuel the reading's verdict set to approved, the
  // fuel's message when there are several, and porCombustivel(resultado), which answers false
  // when the procedure must end with resultado. 5 when the loop flag was cleared, else 0.
  template <class PorEscapamento, class PorCombustivel>
  domain::TResultado PercorreLeituras(PorEscapamento&& porEscapamento, PorCombustivel&& porCombustivel);
  // The motorcycle procedure: pre-test, speed warnings, panels, then per exhaust and fuel the idle
  // measurement that medicao runs.
  template <class Medicao>
  domain::TResultado ProcedimentoMotoCom(Medicao&& medicao);
  // The pre-test of the car or motorcycle with its speed warnings; false when the procedure ends
  // here with resultado.
  bool PreTesteComAvisos(domain::TResultado& resultado);

 private:
  domain::TResultado MedeMarchaLenta();
  // One fuel of one exhaust of the car; false when the procedure must end with resultado.
  bool MedeCombustivelCarro(uint16_t& tentativasDesacel, domain::TResultado& resultado);
  // The measurement at the accelerated speed inside the air-injection check.
  domain::TResultado MedeMA(uint32_t& base, uint32_t tempoMax);
  // One air injection: pump to purge, hold the accelerated speed, pump back to measuring.
  domain::TResultado InjetaAr(uint32_t tempo, int32_t deslocamento);
  // Forgets the failed accelerated verdict before an injection (see TVarianteAntiga).
  void ZeraResultadoDaInjecao(TLeituraOficial& leitura);

  uint32_t NumeroEscapamentos() const;
  uint32_t NumeroCombustiveis() const;

  const TVarianteAntiga variante_;
};

template <class PorEscapamento, class PorCombustivel>
domain::TResultado TProcedimentosAntigos::PercorreLeituras(PorEscapamento&& porEscapamento,
                                                           PorCombustivel&& porCombustivel) {
  const uint32_t escapamentos = NumeroEscapamentos();
  const uint32_t combustiveis = NumeroCombustiveis();
  domain::TResultado resultado = domain::TResultado::tErrNone;
  fLoop = true;
  for (fEscapAtual = 0; fEscapAtual < escapamentos && fLoop;) {
    resultado = porEscapamento();
    if (resultado != domain::TResultado::tErrNone) return resultado;
    for (vIndexCombAtual = 0; vIndexCombAtual < combustiveis && fLoop;) {
      if (TLeituraOficial* leitura = LeituraCorrente()) leitura->Geral.Resultado = TResultadoTeste::resAprovado;
      AnunciaCombustivel();
      if (!porCombustivel(resultado)) return resultado;
      ++fLeituraAtual;
      if (++vIndexCombAtual < combustiveis) NovaLeituraOficial();
    }
    vIndexCombAtual = 0;
    if (++fEscapAtual < escapamentos) NovaLeituraOficial();
  }
  return fLoop ? domain::TResultado::tErrNone : domain::TResultado::tResLoopInterr;
}

template <class Medicao>
domain::TResultado TProcedimentosAntigos::ProcedimentoMotoCom(Medicao&& medicao) {
  domain::TResultado resultado = domain::TResultado::tErrNone;
  if (!PreTesteComAvisos(resultado)) return resultado;
  fCallbacks.OnDllMostraPaineis(true, true);
  return PercorreLeituras([this] { return AnunciaEscapamento(); },
                          [this, &medicao](domain::TResultado& r) {
                            r = medicao();
                            return !EncerraMedicao(r);
                          });
}

}  // namespace fumetra::normframework

/*
 * Routes each request for a reading to the driver of the instrument configured at that moment. The
 * value getters pass a small extractor to Gas or Opacidade, which run it only when their driver is
 * the configured one and otherwise give 0. Engine speed and temperature try the gas analyser
 * first, then the opacimeter, and pass the raw value through the plausibility functions. Creating
 * and destroying the object also drives the life of the gas-analyser driver, so pointers obtained
 * from it must not be kept beyond that.
 */
#include "leitura/leitura.h"

#include "config/conf_geral.h"
#include "k7/equipamento_k7.h"
#include "leitura/valores_leitura.h"
#include "opacimetro/opacimetro.h"

namespace fumetra::services::leitura {

using fumetra::domain::TEquipamento;
using k7::TEquipamentoK7;
using opacimetro::TOpacimetro;

TInstrumentosLeitura InstrumentosDaEstacao() {
  TInstrumentosLeitura instrumentos;
  // The explicit reference return type matters: without it the lambda would deduce a value and try
  // to copy the driver. GI is called at each use, so no reference is held across a release.
  instrumentos.k7 = [] () -> TEquipamentoK7& { return TEquipamentoK7::GI(); };
  instrumentos.liberaK7 = [] { TEquipamentoK7::LiberaGI(); };
  instrumentos.opacimetro = [] () -> TOpacimetro& { return TOpacimetro::GI(); };
  instrumentos.equipamento = [] { return fumetra::config::TConfGeral::GI().Equipamento(); };
  return instrumentos;
}

TLeitura::TLeitura(TInstrumentosLeitura instrumentos) : instrumentos_(std::move(instrumentos)) {
  // Called for the creation alone, on the member because the parameter has been moved from. An
  // empty function here would throw std::bad_function_call.
  instrumentos_.k7();
  instrumentos_.opacimetro();
}

TLeitura::~TLeitura() { instrumentos_.liberaK7(); }

// The configuration is asked at every call, so the answer can change between two calls and callers
// must test for null each time.
TEquipamentoK7* TLeitura::EquipamentoK7() {
  return instrumentos_.equipamento() == TEquipamento::eqK7 ? &instrumentos_.k7() : nullptr;
}

TOpacimetro* TLeitura::Opacimetro() {
  return instrumentos_.equipamento() == TEquipamento::eqOpacimetro ? &instrumentos_.opacimetro() : nullptr;
}

// Takes a plain function pointer, which the getters' lambdas can convert to only because they
// capture nothing.
double TLeitura::Gas(double (*valor)(const TEquipamentoK7&)) {
  const TEquipamentoK7* k7 = EquipamentoK7();
  return k7 != nullptr ? valor(*k7) : 0;
}

double TLeitura::Opacidade(double (*valor)(const TOpacimetro&)) {
  const TOpacimetro* opa = Opacimetro();
  return opa != nullptr ? valor(*opa) : 0;
}

double TLeitura::HC() { return Gas([](const TEquipamentoK7& k) { return k.Gases().HC(); }); }
double TLeitura::CO() { return Gas([](const TEquipamentoK7& k) { return k.Gases().CO(); }); }
double TLeitura::CO2() { return Gas([](const TEquipamentoK7& k) { return k.Gases().CO2(); }); }
double TLeitura::O2() { return Gas([](const TEquipamentoK7& k) { return k.Gases().O2(); }); }
double TLeitura::NOx() { return Gas([](const TEquipamentoK7& k) { return k.Gases().NOx(); }); }

double TLeitura::Opac_Inst() { return Opacidade([](const TOpacimetro& o) { return o.Medicoes().Opacidade_Inst; }); }
double TLeitura::Opac_Porc() { return Opacidade([](const TOpacimetro& o) { return o.Medicoes().Opacidade_Porc; }); }
double TLeitura::Opac_InstPico() {
  return Opacidade([](const TOpacimetro& o) { return o.Medicoes().Opacidade_InstPico; });
}
double TLeitura::Opac_PorcPico() {
  return Opacidade([](const TOpacimetro& o) { return o.Medicoes().Opacidade_PorcPico; });
}

uint32_t TLeitura::RpmCalc() {
  // The factor applies to either instrument alike: 850 rpm with factor 2 gives 1700.
  if (const TEquipamentoK7* k7 = EquipamentoK7()) return RpmComFator(k7->RPM(), fFatorRpm);
  if (const TOpacimetro* opa = Opacimetro()) return RpmComFator(opa->Medicoes().Rotacao, fFatorRpm);
  return 0;
}

uint32_t TLeitura::Temp() {
  if (const TEquipamentoK7* k7 = EquipamentoK7()) return TempPlausivel(k7->Temp());
  if (const TOpacimetro* opa = Opacimetro()) return TempPlausivel(opa->Medicoes().Temperatura_Motor);
  return 0;
}

// Goes to both drivers directly, whichever is configured, so a change of instrument needs no new
// wiring. A handler assigned to the facade afterwards reaches the drivers only at the next call.
void TLeitura::AtualizaEventos() {
  TEquipamentoK7& k7 = instrumentos_.k7();
  TOpacimetro& opa = instrumentos_.opacimetro();
  if (OnLeitura) k7.OnLeitura = opa.OnLeitura = OnLeitura;
  if (OnAquecimento) k7.OnAquecimento = opa.OnAquecimento = OnAquecimento;
  if (OnAutoZero) k7.OnAutoZero = opa.OnAutoZero = OnAutoZero;
  if (OnCount) k7.OnCount = opa.OnCount = OnCount;
  if (OnStatus) k7.OnStatus = OnStatus;
  if (OnInterrompido) k7.OnInterrompido = opa.OnInterrompido = OnInterrompido;
  if (OnCustomException) k7.OnCustomException = OnCustomException;
}

TResultado TLeitura::InterromperLeitura() {
  if (TEquipamentoK7* k7 = EquipamentoK7()) {
    // The outputs go off before the loop is told to stop, and this result is kept because it is
    // the one the caller receives.
    const TResultado resultado = k7->DesligaBombaSolenoide();
    k7->InterromperLoop();
    return resultado;
  }
  if (TOpacimetro* opa = Opacimetro()) opa->FinalizaOpacimetro();
  return TResultado::tErrNone;
}

}  // namespace fumetra::services::leitura

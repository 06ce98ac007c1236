#pragma once
// TLeitura: the test window's one view of the readings of whichever instrument is configured:
// the five gases of the gas analyser, the four opacity values of the opacimeter, the engine speed
// times an engine-speed factor and a plausible engine temperature. It also hands the window's
// event handlers to both drivers and stops a running reading. The window creates it before a test
// (factor 1) and frees it when the test ends, which frees the gas-analyser driver too.
#include <cstdint>
#include <functional>

#include "domain/enumerations.h"
#include "domain/instrument_events.h"

namespace fumetra::services::k7 {
class TEquipamentoK7;
}
namespace fumetra::services::opacimetro {
class TOpacimetro;
}

namespace fumetra::services::leitura {

using fumetra::domain::TResultado;

// How the facade reaches the two drivers and the configured instrument (asked at every access).
struct TInstrumentosLeitura {
  std::function<k7::TEquipamentoK7&()> k7;  // made on first use
  std::function<void()> liberaK7;           // frees it; the next use makes a new one
  std::function<opacimetro::TOpacimetro&()> opacimetro;
  std::function<fumetra::domain::TEquipamento()> equipamento;
};

// The station's: the two driver singletons and TConfGeral's configured instrument.
TInstrumentosLeitura InstrumentosDaEstacao();

class TLeitura {
 public:
  // Makes sure both drivers exist (the opacimeter's creation loads the smokemeter libraries).
  explicit TLeitura(TInstrumentosLeitura instrumentos = InstrumentosDaEstacao());
  // Frees the gas-analyser driver (its outputs go off, its port closes); the opacimeter stays.
  ~TLeitura();
  TLeitura(const TLeitura&) = delete;
  TLeitura& operator=(const TLeitura&) = delete;

  // The gas analyser's current values when it is the configured instrument, else 0.
  double HC();
  double CO();
  double CO2();
  double O2();
  double NOx();
  // The opacimeter's current and peak values when it is the configured instrument, else 0.
  double Opac_Inst();
  double Opac_Porc();
  double Opac_InstPico();
  double Opac_PorcPico();

  // The configured instrument's driver, else null.
  k7::TEquipamentoK7* EquipamentoK7();
  opacimetro::TOpacimetro* Opacimetro();

  // Engine speed x FatorRPM (0 with no instrument); the plausible engine temperature.
  uint32_t RpmCalc();
  uint32_t Temp();

  double FatorRPM() const { return fFatorRpm; }
  void SetFatorRpm(double value) { fFatorRpm = value; }

  // Assigns each assigned event of the facade to the same event of both drivers (the opacimeter
  // has no count, status or custom-exception event); unassigned ones leave the drivers' as they
  // were.
  void AtualizaEventos();

  // Gas analyser: all outputs off, then its loop flag cleared; the outputs-off result. Opacimeter:
  // its connection ends; 0. No instrument: 0.
  TResultado InterromperLeitura();

  fumetra::domain::TOnLeitura OnLeitura;
  fumetra::domain::TOnAquecimento OnAquecimento;
  fumetra::domain::TOnAutoZero OnAutoZero;
  fumetra::domain::TOnCount OnCount;
  fumetra::domain::TOnStatus OnStatus;
  fumetra::domain::TOnInterrompido OnInterrompido;
  fumetra::domain::TOnCustomException OnCustomException;

 private:
  double Gas(double (*valor)(const k7::TEquipamentoK7&));
  double Opacidade(double (*valor)(const opacimetro::TOpacimetro&));

  TInstrumentosLeitura instrumentos_;
  double fFatorRpm = 1.0;
};

}  // namespace fumetra::services::leitura

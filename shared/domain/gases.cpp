/*
 * Scales and range-checks raw bench counts one gas at a time, while the five-value form stores
 * finished values as they come and is the one place that stamps the time.
 */
#include "domain/gases.h"

#include "runtime/runtime.h"

namespace fumetra::domain {
namespace {

double ZeroOutside(double value, double lowest, double highest) {
  return (value < lowest || value > highest) ? 0.0 : value;
}

}  // namespace

TGases::TGases() { SetGases(0, 0, 0, 0, 0); }

void TGases::SetHC(double value) { fHC = value > 9999 ? 0.0 : value; }
// A raw 350 stores 3.5; a raw 10000 gives 100, which lies above 99.99, and stores 0.
void TGases::SetCO(double value) { fCO = ZeroOutside(value / 100, -99.99, 99.99); }
void TGases::SetCO2(double value) { fCO2 = ZeroOutside(value / 10, -999.9, 999.9); }
void TGases::SetO2(double value) { fO2 = ZeroOutside(value / 100, -999.9, 999.9); }
void TGases::SetNOx(double value) { fNOx = ZeroOutside(value, -9999, 9999); }

void TGases::SetGases(double hc, double co, double co2, double o2, double nox) {
  fHC = hc;
  fCO = co;
  fCO2 = co2;
  fO2 = o2;
  fNOx = nox;
  fDateTime = runtime::Current().Now();
}

void TGases::SetGases(const TGases& gases) { SetGases(gases.fHC, gases.fCO, gases.fCO2, gases.fO2, gases.fNOx); }

}  // namespace fumetra::domain

#pragma once
// The five exhaust gases of one reading: HC and NOx in ppm, CO, CO2 and O2 in percent by volume,
// with the time the values were set and whether the reading is approved.
//
// The single setters take the raw counts of the bench's gas answer and scale them by division
// (CO / 100, CO2 / 10, O2 / 100), never by multiplying with a fraction: 9999 * 0.01 lies above
// 99.99 in binary floating point, 9999 / 100 does not. A scaled value outside its range stores 0.
// The five-value SetGases takes values already in their units and checks nothing.
#include "numbers/date_time.h"

namespace fumetra::boundary {
struct LeituraMirrorAccess;
}

namespace fumetra::domain {

class TGases {
 public:
  // Every gas 0 (through the five-value SetGases, so DateTime is the creation time), approved.
  TGases();

  double HC() const { return fHC; }
  double CO() const { return fCO; }
  double CO2() const { return fCO2; }
  double O2() const { return fO2; }
  double NOx() const { return fNOx; }
  numbers::DateTime DateTime() const { return fDateTime; }

  void SetHC(double value);   // unchanged; above 9999 stores 0 (no lower bound)
  void SetCO(double value);   // value / 100; outside -99.99..99.99 stores 0
  void SetCO2(double value);  // value / 10; outside -999.9..999.9 stores 0
  void SetO2(double value);   // value / 100; outside -999.9..999.9 stores 0
  void SetNOx(double value);  // unchanged; outside -9999..9999 stores 0

  // Stores the five values unchanged and sets DateTime to now; Aprovado does not change.
  void SetGases(double hc, double co, double co2, double o2, double nox);
  // Copies the five values of another object through the five-value form (DateTime becomes now).
  void SetGases(const TGases& gases);

  bool Aprovado = true;

 protected:
  double fHC = 0;
  double fCO = 0;
  double fCO2 = 0;
  double fO2 = 0;
  double fNOx = 0;
  numbers::DateTime fDateTime = 0;

 private:
  // The boundary copies a reading's gases to and from its mirror record field for field.
  friend struct fumetra::boundary::LeituraMirrorAccess;
};

}  // namespace fumetra::domain

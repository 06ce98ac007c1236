#pragma once
// A gas sample that knows its fuel and derives from it what the regulations judge and the station
// shows: dilution (vDiluicao), dilution factor (vFatorDiluicao), corrected HC and CO (vHCc, vCOc),
// lambda (vLambda) and the real air/fuel ratio (vRelAF). Every value is computed anew on each read
// from the current gases and fuel; nothing is cached, so an error leaves nothing half-set.
//
// Errors (CalculationError): "101" when a value needs the fuel and the sample has none, "102" for
// the dilution factor and the corrected gases when the fuel's dilution divisor is 0, "103: ..."
// for a value that would come from a division by zero or is not finite.
#include "config/combustivel.h"
#include "domain/gases.h"

namespace fumetra::normframework {

class TGasesCalculados : public domain::TGases {
 public:
  // Every gas 0 and no fuel.
  TGasesCalculados() = default;
  // The fuel is not owned; it must outlive the sample's use.
  explicit TGasesCalculados(const config::TCombustivel* combustivel) : fCombAtual(combustivel) {}

  const config::TCombustivel* CombustivelAtual() const { return fCombAtual; }
  void SetCombustivelAtual(const config::TCombustivel* combustivel) { fCombAtual = combustivel; }

  // The fuel's constants ("101" without a fuel).
  double HCv() const;
  double OCv() const;
  double AF_Ideal() const;
  double DivisorDil() const;
  double CFator() const;
  double FatorLambda() const;

  double Dil() const;  // needs no fuel
  double FatorDiluicao() const;
  double HCc() const;
  double COc() const;
  double Lambda() const;
  double AF_Real() const;

  // True when any of the five gases is above 0.
  bool Lidos() const;

 private:
  const config::TCombustivel& Combustivel() const;

  const config::TCombustivel* fCombAtual = nullptr;
};

}  // namespace fumetra::normframework

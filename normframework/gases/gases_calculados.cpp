/*
 * Feeds the formulas with the sample's current gases and the constants of its fuel, which are
 * reached through one checked accessor. The derived values build on one another: corrected gases
 * need the factor, which needs the dilution, and the air/fuel ratio needs lambda. An error low in
 * the chain therefore surfaces in each value above it.
 */
#include "gases/gases_calculados.h"

#include "gases/calculation_error.h"
#include "gases/computed_gas_formulas.h"

namespace fumetra::normframework {

const config::TCombustivel& TGasesCalculados::Combustivel() const {
  if (fCombAtual == nullptr) throw CalculationError::SemCombustivel();
  return *fCombAtual;
}

double TGasesCalculados::HCv() const { return Combustivel().HCV; }
double TGasesCalculados::OCv() const { return Combustivel().OCV; }
double TGasesCalculados::AF_Ideal() const { return Combustivel().AF_Ideal; }
double TGasesCalculados::DivisorDil() const { return Combustivel().DivisorDil; }
double TGasesCalculados::CFator() const { return Combustivel().CFator; }
double TGasesCalculados::FatorLambda() const { return Combustivel().FatorLambda; }

double TGasesCalculados::Dil() const { return formulas::Diluicao(fCO, fCO2); }

double TGasesCalculados::FatorDiluicao() const {
  const double divisor = DivisorDil();  // "101" comes before anything about the gases
  return formulas::FatorDiluicao(Dil(), divisor);
}

// With CO 1, CO2 9 and a divisor of 15, the factor is 1.5 and an HC of 200 becomes 300.
double TGasesCalculados::HCc() const { return formulas::CorrigidoPelaDiluicao(fHC, FatorDiluicao(), "vHCc"); }

double TGasesCalculados::COc() const { return formulas::CorrigidoPelaDiluicao(fCO, FatorDiluicao(), "vCOc"); }

double TGasesCalculados::Lambda() const {
  // Fetched before the formula runs, so a sample without fuel raises "101" even when CO2 is 0.
  const config::TCombustivel& fuel = Combustivel();
  return formulas::Lambda(formulas::LambdaBruto(*this, fuel.HCV, fuel.OCV, fuel.CFator), fuel.FatorLambda);
}

double TGasesCalculados::AF_Real() const { return formulas::RelacaoArCombustivel(Lambda(), AF_Ideal()); }

bool TGasesCalculados::Lidos() const { return fCO2 > 0 || fHC > 0 || fO2 > 0 || fCO > 0 || fNOx > 0; }

}  // namespace fumetra::normframework

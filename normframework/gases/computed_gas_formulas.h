#pragma once
// The values derived from one gas sample and its fuel, as pure functions of the few numbers each
// needs. Gases in their units (HC and NOx in ppm, CO, CO2 and O2 in % vol). Roundings are half to
// even, in extended precision: "two decimals" is numbers::Round2. A value that would come from a
// division by zero or is not finite raises CalculationError "103" before any rounding.
#include "domain/gases.h"

namespace fumetra::normframework::formulas {

// CO x 100 and CO2 x 100 each rounded to a whole number, summed, / 100, two decimals.
double Diluicao(double co, double co2);

// divisorDil / dil, at most 99.99, two decimals; 0 when dil <= 0. A divisor of 0 raises "102".
double FatorDiluicao(double dil, double divisorDil);

// The gas times the dilution factor when the factor is at least 1, else the gas; two decimals.
// A factor below 1 never lowers a reading. `valor` names the result in an error.
double CorrigidoPelaDiluicao(double gas, double fatorDiluicao, const char* valor);

// The lambda equation (hydrogen/carbon, oxygen/carbon ratios and the HC conversion factor of the
// fuel), rounded to two decimals; 0 when CO2 is 0.
double LambdaBruto(const domain::TGases& gases, double hcv, double ocv, double cFator);

// The raw lambda times the fuel's lambda factor, not rounded again.
double Lambda(double lambdaBruto, double fatorLambda);

// Lambda times the fuel's ideal air/fuel ratio, two decimals.
double RelacaoArCombustivel(double lambda, double afIdeal);

// Means of `count` samples from the sums of their values: HC and NOx to whole numbers, CO, CO2 and
// O2 to two decimals. `valor` names the gas in an error.
double MediaInteira(long double soma, size_t count, const char* valor);
double MediaDuasCasas(long double soma, size_t count, const char* valor);

}  // namespace fumetra::normframework::formulas

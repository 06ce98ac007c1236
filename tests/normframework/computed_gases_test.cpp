/*
 * Checks the figures a gas sample derives from its readings and its fuel's constants, and the
 * means over a set of samples. The dilution feeds the dilution factor, which feeds the corrected
 * HC and CO, while lambda feeds the air/fuel ratio, so a bad early value also spoils the ones
 * built on it. Faults come out as CalculationError, whose text starts with a code: 101 without a
 * fuel, 102 for a zero dilution divisor, 103 for a result that is not finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "config/combustivel.h"
#include "gases/calculation_error.h"
#include "gases/gases_calculados.h"
#include "gases/gases_calculados_media.h"

using fumetra::config::TCombustivel;
using fumetra::normframework::CalculationError;
using fumetra::normframework::TGasesCalculados;
using fumetra::normframework::TGasesCalculadosMedia;

namespace {

// All six parameters are doubles, so a swapped pair still compiles. OCV comes before HCV:
// Fuel(2.0, 0.0, ...) sets OCV to 2 and HCV to 0.
TCombustivel Fuel(double ocv, double hcv, double afIdeal, double cFator, double divisorDil, double fatorLambda) {
  TCombustivel fuel;
  fuel.OCV = ocv;
  fuel.HCV = hcv;
  fuel.AF_Ideal = afIdeal;
  fuel.CFator = cFator;
  fuel.DivisorDil = divisorDil;
  fuel.FatorLambda = fatorLambda;
  return fuel;
}

const TCombustivel kGasolina = Fuel(0.0, 1.85, 14.7, 1.0, 15.0, 1.0);
const TCombustivel kAlcool = Fuel(0.5, 3.0, 9.0, 1.0, 16.0, 1.0);
// A lambda factor other than 1 shows that lambda is not rounded again after it.
const TCombustivel kFlex = Fuel(0.25, 2.4, 12.5, 6.0, 15.0, 1.02);

// The sample holds the fuel's address, which CombustivelAtual gives back, so the fuel must outlive
// the sample. A null fuel is allowed and means that none was chosen.
TGasesCalculados Sample(const TCombustivel* fuel, double hc, double co, double co2, double o2, double nox) {
  TGasesCalculados sample(fuel);
  sample.SetGases(hc, co, co2, o2, nox);
  return sample;
}

// Expected values worked out apart from this code, in exact rational arithmetic on the same
// binary inputs with halves rounded to even (a short script; its output is pasted here).
struct CasoGases {
  const char* name;
  const TCombustivel& fuel;
  double hc, co, co2, o2, nox;
  // The factor may be below 1 while hcc and coc stay as read: at dilution 15.5, 15 / 15.5 gives
  // 0.97, yet HC 80 stays 80.
  double dil, fator, hcc, coc, lambda, afReal;
};
// The gasoline row with exact halves, traced: 0.125 and 14.625 are rounded separately to 0.12 and
// 14.62, so the dilution is 14.74, not 14.75. Then 15 / 14.74 rounds to 1.02 and HC becomes 100 x
// 1.02 = 102. CO uses the raw 0.125, so 0.1275 rounds to 0.13. In the capped rows 15 / 0.15 = 100
// is held at 99.99. With CO2 at 0, lambda and the air/fuel ratio are 0.
const CasoGases kCases[] = {
    {"gasolina: zero CO2", kGasolina, 120, 0.3, 0.0, 20.9, 0, 0.3, 50.0, 6000.0, 15.0, 0.0, 0.0},
    {"gasolina: below the ideal", kGasolina, 250, 0.5, 10.0, 3.2, 150, 10.5, 1.43, 357.5, 0.71, 1.19, 17.49},
    {"gasolina: above the ideal", kGasolina, 80, 0.3, 15.2, 0.4, 0, 15.5, 0.97, 80.0, 0.3, 1.01, 14.85},
    {"gasolina: factor capped", kGasolina, 900, 0.05, 0.1, 20.5, 0, 0.15, 99.99, 89991.0, 5.0, 58.93, 866.27},
    {"gasolina: exact halves", kGasolina, 100, 0.125, 14.625, 0.5, 40, 14.74, 1.02, 102.0, 0.13, 1.02, 14.99},
    {"gasolina: rich mixture", kGasolina, 310, 2.4, 12.8, 0.3, 900, 15.2, 0.99, 310.0, 2.4, 0.94, 13.82},
    {"gasolina: negative drift", kGasolina, -5, -0.02, 14.1, 1.1, 0, 14.08, 1.07, -5.35, -0.02, 1.05, 15.43},
    {"alcool: zero CO2", kAlcool, 120, 0.3, 0.0, 20.9, 0, 0.3, 53.33, 6399.6, 16.0, 0.0, 0.0},
    {"alcool: below the ideal", kAlcool, 250, 0.5, 10.0, 3.2, 150, 10.5, 1.52, 380.0, 0.76, 1.18, 10.62},
    {"alcool: above the ideal", kAlcool, 80, 0.3, 15.2, 0.4, 0, 15.5, 1.03, 82.4, 0.31, 1.01, 9.09},
    {"alcool: factor capped", kAlcool, 900, 0.05, 0.1, 20.5, 0, 0.15, 99.99, 89991.0, 5.0, 57.46, 517.14},
    {"alcool: exact halves", kAlcool, 100, 0.125, 14.625, 0.5, 40, 14.74, 1.09, 109.0, 0.14, 1.02, 9.18},
    {"alcool: rich mixture", kAlcool, 310, 2.4, 12.8, 0.3, 900, 15.2, 1.05, 325.5, 2.52, 0.94, 8.46},
    {"alcool: negative drift", kAlcool, -5, -0.02, 14.1, 1.1, 0, 14.08, 1.14, -5.7, -0.02, 1.05, 9.45},
    {"flex: zero CO2", kFlex, 120, 0.3, 0.0, 20.9, 0, 0.3, 50.0, 6000.0, 15.0, 0.0, 0.0},
    {"flex: below the ideal", kFlex, 250, 0.5, 10.0, 3.2, 150, 10.5, 1.43, 357.5, 0.71, 1.1934, 14.92},
    {"flex: above the ideal", kFlex, 80, 0.3, 15.2, 0.4, 0, 15.5, 0.97, 80.0, 0.3, 1.0302, 12.88},
    {"flex: factor capped", kFlex, 900, 0.05, 0.1, 20.5, 0, 0.15, 99.99, 89991.0, 5.0, 20.7264, 259.08},
    {"flex: exact halves", kFlex, 100, 0.125, 14.625, 0.5, 40, 14.74, 1.02, 102.0, 0.13, 1.0404, 13.0},
    {"flex: rich mixture", kFlex, 310, 2.4, 12.8, 0.3, 900, 15.2, 0.99, 310.0, 2.4, 0.9486000000000001, 11.86},
    {"flex: negative drift", kFlex, -5, -0.02, 14.1, 1.1, 0, 14.08, 1.07, -5.35, -0.02, 1.0710000000000002, 13.39},
    // The edge cases that fix the rules on their own.
    {"CO 0.004 and CO2 14.996 round apart", kGasolina, 0, 0.004, 14.996, 0, 0, 15.0, 1.0, 0.0, 0.0, 1.0, 14.7},
    {"dilution 0 keeps HC", kGasolina, 37, 0.0, 0.0, 20.9, 0, 0.0, 0.0, 37.0, 0.0, 0.0, 0.0},
};

TEST(TGasesCalculados, ComputedValuesForThreeFuels) {
  for (const CasoGases& c : kCases) {
    SCOPED_TRACE(c.name);
    const TGasesCalculados sample = Sample(&c.fuel, c.hc, c.co, c.co2, c.o2, c.nox);
    // Rounded values are the nearest doubles to two decimals: compared exactly.
    EXPECT_EQ(sample.Dil(), c.dil);
    EXPECT_EQ(sample.FatorDiluicao(), c.fator);
    // The factor is applied after its own rounding: 250 x 1.43 = 357.5, where the unrounded 15 /
    // 10.5 would give about 357.14.
    EXPECT_EQ(sample.HCc(), c.hcc);
    EXPECT_EQ(sample.COc(), c.coc);
    // With kFlex, 1.17 is multiplied by 1.02 to give 1.1934. Such a product can differ from the
    // literal in its last bits, hence the looser comparison.
    EXPECT_DOUBLE_EQ(sample.Lambda(), c.lambda);  // a product, not rounded
    EXPECT_EQ(sample.AF_Real(), c.afReal);
  }
}

TEST(TGasesCalculados, GasolineLikeConstantsAtStoichiometryGiveLambdaOne) {
  const TCombustivel fuel = Fuel(0.0, 1.85, 14.7, 0.0, 15.0, 1.0);
  // With CO2 as the one gas present, lambda reduces to (15 + 0.4625 x 15) / (1.4625 x 15) = 1,
  // where 0.4625 is HCV / 4.
  const TGasesCalculados sample = Sample(&fuel, 0, 0, 15, 0, 0);
  EXPECT_EQ(sample.Lambda(), 1.0);
  EXPECT_EQ(sample.AF_Real(), 14.7);
}

TEST(TGasesCalculados, FuelConstantsComeFromTheCurrentFuel) {
  TGasesCalculados sample(&kFlex);
  EXPECT_EQ(sample.HCv(), 2.4);
  EXPECT_EQ(sample.OCv(), 0.25);
  EXPECT_EQ(sample.AF_Ideal(), 12.5);
  EXPECT_EQ(sample.CFator(), 6.0);
  EXPECT_EQ(sample.DivisorDil(), 15.0);
  EXPECT_EQ(sample.FatorLambda(), 1.02);
  sample.SetCombustivelAtual(&kAlcool);
  EXPECT_EQ(sample.CombustivelAtual(), &kAlcool);
  EXPECT_EQ(sample.DivisorDil(), 16.0);
}

TEST(TGasesCalculados, LidosWhenAnyGasIsAboveZero) {
  EXPECT_FALSE(TGasesCalculados().Lidos());
  // Zeros and negative drift do not count as a reading.
  EXPECT_FALSE(Sample(nullptr, -1, -0.1, 0, -2, 0).Lidos());
  EXPECT_TRUE(Sample(nullptr, 0, 0, 0, 0, 1).Lidos());
  EXPECT_TRUE(Sample(nullptr, 0, 0.01, 0, 0, 0).Lidos());
  EXPECT_TRUE(Sample(nullptr, 1, 0, 0, 0, 0).Lidos());
}

using Getter = std::function<double(const TGasesCalculados&)>;
struct Named {
  const char* name;
  Getter get;
};
// Dil and Lidos are left out because they work without a fuel. A new getter that depends on a fuel
// constant belongs here, so that the missing-fuel test covers it.
const Named kNeedsFuel[] = {
    {"HCv", &TGasesCalculados::HCv},
    {"OCv", &TGasesCalculados::OCv},
    {"AF_Ideal", &TGasesCalculados::AF_Ideal},
    {"DivisorDil", &TGasesCalculados::DivisorDil},
    {"CFator", &TGasesCalculados::CFator},
    {"FatorLambda", &TGasesCalculados::FatorLambda},
    {"FatorDiluicao", &TGasesCalculados::FatorDiluicao},
    {"HCc", &TGasesCalculados::HCc},
    {"COc", &TGasesCalculados::COc},
    {"Lambda", &TGasesCalculados::Lambda},
    {"AF_Real", &TGasesCalculados::AF_Real},
};

// Turns the error into text the tests can compare. Another exception type is not caught here and
// fails the calling test.
std::string ErrorText(const Getter& get, const TGasesCalculados& sample) {
  try {
    get(sample);
  } catch (const CalculationError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(TGasesCalculados, WithoutAFuelEveryValueThatNeedsOneRaises101) {
  for (const double co2 : {0.0, 14.5}) {  // also where lambda would be 0 without a fuel
    const TGasesCalculados sample = Sample(nullptr, 100, 0.5, co2, 0.5, 0);
    for (const Named& value : kNeedsFuel) EXPECT_EQ(ErrorText(value.get, sample), "101") << value.name;
    EXPECT_EQ(sample.Dil(), 0.5 + co2);
    EXPECT_TRUE(sample.Lidos());
  }
}

TEST(TGasesCalculados, DilutionDivisorZeroRaises102OnlyWhereItIsUsed) {
  const TCombustivel fuel = Fuel(0.0, 1.85, 14.7, 1.0, 0.0, 1.0);
  for (const double co2 : {0.0, 14.5}) {  // with and without a dilution to divide
    const TGasesCalculados sample = Sample(&fuel, 100, 0.5, co2, 0.5, 0);
    EXPECT_EQ(ErrorText(&TGasesCalculados::FatorDiluicao, sample), "102");
    // HCc and COc give the same code because they go through the dilution factor. Lambda and the
    // air/fuel ratio do not use the divisor, so they must still come out.
    EXPECT_EQ(ErrorText(&TGasesCalculados::HCc, sample), "102");
    EXPECT_EQ(ErrorText(&TGasesCalculados::COc, sample), "102");
    EXPECT_NO_THROW(sample.Lambda());
    EXPECT_NO_THROW(sample.AF_Real());
  }
}

// Values that would come from a division by zero or are not finite raise "103" naming the value,
// before any rounding; none of them may come out as a number that passes a limit.
TEST(TGasesCalculados, NonFiniteValuesRaise103NamingTheValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const TCombustivel noCarbonTerm = Fuel(2.0, 0.0, 14.7, 1.0, 15.0, 1.0);  // HCv/4 + 1 - OCv/2 = 0
  // Lambda for CO2 10 and O2 5 is 1.34, and 1.34 x 1.7e308 is beyond the largest double, about
  // 1.8e308, so the product is infinite although both factors are finite.
  const TCombustivel hugeRatio = Fuel(0.0, 1.85, 1.7e308, 1.0, 15.0, 1.0);
  // Infinity over a dilution of 10.5 stays infinite. An error is expected rather than 99.99, so
  // the finite check has to come before the cap.
  const TCombustivel infiniteDivisor = Fuel(0.0, 1.85, 14.7, 1.0, inf, 1.0);
  struct NonFinite {
    const char* name;
    const TCombustivel& fuel;
    double hc, co, co2, o2, nox;
    Getter get;
    // The value where the fault first shows, which need not be the getter called: AF_Real names
    // vLambda when lambda has already failed.
    const char* valor;
  };
  const NonFinite cases[] = {
      {"CO = -3.5 x CO2 zeroes the water-gas term", kGasolina, 0, -7.0, 2.0, 0, 0, &TGasesCalculados::Lambda, "vLambda"},
      {"CO2 + CO + K x HC = 0", kGasolina, 0, -1.0, 1.0, 0, 0, &TGasesCalculados::Lambda, "vLambda"},
      {"the same through the air/fuel ratio", kGasolina, 0, -1.0, 1.0, 0, 0, &TGasesCalculados::AF_Real, "vLambda"},
      {"fuel ratios zero the denominator", noCarbonTerm, 0, 0.5, 14.0, 0, 0, &TGasesCalculados::Lambda, "vLambda"},
      {"a NaN O2", kGasolina, 0, 0.5, 14.0, nan, 0, &TGasesCalculados::Lambda, "vLambda"},
      {"a NaN CO", kGasolina, 0, nan, 14.0, 0, 0, &TGasesCalculados::Dil, "vDiluicao"},
      {"an infinite CO2", kGasolina, 0, 0.5, inf, 0, 0, &TGasesCalculados::Dil, "vDiluicao"},
      {"an infinite HC", kGasolina, inf, 0.5, 10.0, 0, 0, &TGasesCalculados::HCc, "vHCc"},
      {"an infinite divisor", infiniteDivisor, 0, 0.5, 10.0, 0, 0, &TGasesCalculados::FatorDiluicao, "vFatorDiluicao"},
      {"ratio overflows", hugeRatio, 0, 0.0, 10.0, 5.0, 0, &TGasesCalculados::AF_Real, "vRelAF"},
  };
  for (const NonFinite& c : cases) {
    const TGasesCalculados sample = Sample(&c.fuel, c.hc, c.co, c.co2, c.o2, c.nox);
    const std::string text = ErrorText(c.get, sample);
    // Searching back from position 0 matches only at the start of the text. The space after the
    // name stops a longer name with the same beginning from passing.
    EXPECT_EQ(text.rfind(std::string("103: ") + c.valor + " ", 0), 0u) << c.name << ": " << text;
  }
}

TEST(TGasesCalculadosMedia, MeansRoundHalvesToEven) {
  struct Gas {
    double hc, co, co2, o2, nox;
  };
  struct MeanCase {
    const char* name;
    std::vector<Gas> items;
    Gas mean;
  };
  // HC and NOx are rounded to whole numbers, the other gases to two decimals. HC 101.5 goes to 102
  // and 100.5 to 100, each to its even neighbour; in the three samples CO is 1.28 / 3 = 0.4267, so
  // 0.43. An empty set gives zeros, not a division by its count.
  const MeanCase cases[] = {
      {"HC 101 and 102", {{101, 0, 0, 0, 0}, {102, 0, 0, 0, 0}}, {102, 0, 0, 0, 0}},
      {"HC 100 and 101", {{100, 0, 0, 0, 0}, {101, 0, 0, 0, 0}}, {100, 0, 0, 0, 0}},
      {"CO 0.105 and 0.10", {{0, 0.105, 0, 0, 0}, {0, 0.10, 0, 0, 0}}, {0, 0.10, 0, 0, 0}},
      {"three samples",
       {{35, 0.5, 14.61, 0.5, 101}, {36, 0.41, 14.7, 0.41, 102}, {38, 0.37, 14.66, 0.37, 104}},
       {36, 0.43, 14.66, 0.43, 102}},
      {"empty", {}, {0, 0, 0, 0, 0}},
  };
  for (const MeanCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGasesCalculadosMedia media(&kAlcool);
    // The items carry no fuel, so the one checked on the mean can only come from the set.
    for (const Gas& g : c.items) media.Insert(Sample(nullptr, g.hc, g.co, g.co2, g.o2, g.nox));
    const TGasesCalculados mean = media.Calculados();
    EXPECT_EQ(mean.HC(), c.mean.hc);
    EXPECT_EQ(mean.CO(), c.mean.co);
    EXPECT_EQ(mean.CO2(), c.mean.co2);
    EXPECT_EQ(mean.O2(), c.mean.o2);
    EXPECT_EQ(mean.NOx(), c.mean.nox);
    EXPECT_EQ(mean.CombustivelAtual(), &kAlcool);
  }
}

TEST(TGasesCalculadosMedia, InsertCopiesTheGasesWithTheSetsFuelApproved) {
  TGasesCalculadosMedia media(&kGasolina);
  TGasesCalculados original = Sample(&kAlcool, 120, 0.5, 14.0, 0.7, 30);
  original.Aprovado = false;
  media.Insert(original);
  // If the set had kept a reference to the original, these zeros would show in the stored item.
  original.SetGases(0, 0, 0, 0, 0);
  ASSERT_EQ(media.Count(), 1u);
  const TGasesCalculados& copy = media.Item(0);
  EXPECT_EQ(copy.HC(), 120);
  EXPECT_EQ(copy.CO2(), 14.0);
  EXPECT_EQ(copy.NOx(), 30);
  EXPECT_TRUE(copy.Aprovado);
  EXPECT_EQ(copy.CombustivelAtual(), &kGasolina);
  media.Clear();
  EXPECT_EQ(media.Count(), 0u);
}

TEST(TGasesCalculadosMedia, ANonFiniteItemRaises103InsteadOfAMean) {
  TGasesCalculadosMedia media(&kGasolina);
  media.Insert(Sample(nullptr, 100, 0.5, 14.0, 0.5, 0));
  // Insert accepts the infinite reading; the error comes from Calculados, where one such item
  // makes the whole HC mean infinite.
  media.Insert(Sample(nullptr, std::numeric_limits<double>::infinity(), 0.5, 14.0, 0.5, 0));
  EXPECT_THROW(media.Calculados(), CalculationError);
}

}  // namespace

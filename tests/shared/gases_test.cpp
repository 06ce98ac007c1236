/*
 * Checks how TGases stores readings and when it stamps them. The single setters divide a raw count
 * by a factor of their own and store zero when it is out of range, while both SetGases forms take
 * values as they are and renew the time stamp. Time comes from a FakeRuntime, which has to exist
 * before the objects whose stamps are checked, since a stamp is taken at construction. Date values
 * count in days, so clock advances in milliseconds are divided by 86,400,000.
 */
#include <gtest/gtest.h>

#include "domain/gases.h"
#include "support/fake_runtime.h"

using fumetra::domain::TGases;

namespace {

// The single setters take the bench's raw counts: scaled by division, zero outside the range.
TEST(TGases, SingleSettersScaleAndZeroOutOfRange) {
  struct Case {
    const char* name;
    // Pointers to member functions let one loop run every setter with its matching getter.
    void (TGases::*set)(double);
    double (TGases::*get)() const;
    double raw;
    double stored;
  };
  // The bounds themselves are still accepted: CO 9999 becomes 9999 / 100 = 99.99, and 10000
  // becomes 0. CO2 is divided by 10 and O2 by 100; HC and NOx are kept unscaled.
  const Case cases[] = {
      {"CO upper bound", &TGases::SetCO, &TGases::CO, 9999, 99.99},
      {"CO above", &TGases::SetCO, &TGases::CO, 10000, 0},
      {"CO lower bound", &TGases::SetCO, &TGases::CO, -9999, -99.99},
      {"CO below", &TGases::SetCO, &TGases::CO, -10000, 0},
      {"CO typical", &TGases::SetCO, &TGases::CO, 150, 1.5},
      {"HC upper bound", &TGases::SetHC, &TGases::HC, 9999, 9999},
      {"HC above", &TGases::SetHC, &TGases::HC, 10000, 0},
      {"HC has no lower bound", &TGases::SetHC, &TGases::HC, -50, -50},
      {"HC far below", &TGases::SetHC, &TGases::HC, -100000, -100000},
      {"CO2 upper bound", &TGases::SetCO2, &TGases::CO2, 9999, 999.9},
      {"CO2 above", &TGases::SetCO2, &TGases::CO2, 10000, 0},
      {"CO2 lower bound", &TGases::SetCO2, &TGases::CO2, -9999, -999.9},
      {"CO2 typical", &TGases::SetCO2, &TGases::CO2, 147, 14.7},
      {"O2 ambient", &TGases::SetO2, &TGases::O2, 2095, 20.95},
      {"O2 upper bound", &TGases::SetO2, &TGases::O2, 99990, 999.9},
      {"O2 above", &TGases::SetO2, &TGases::O2, 99991, 0},
      {"O2 below", &TGases::SetO2, &TGases::O2, -99991, 0},
      {"NOx lower bound", &TGases::SetNOx, &TGases::NOx, -9999, -9999},
      {"NOx upper bound", &TGases::SetNOx, &TGases::NOx, 9999, 9999},
      {"NOx below", &TGases::SetNOx, &TGases::NOx, -10000, 0},
      {"NOx above", &TGases::SetNOx, &TGases::NOx, 10000, 0},
  };
  for (const Case& c : cases) {
    TGases gases;
    (gases.*c.set)(c.raw);
    EXPECT_EQ((gases.*c.get)(), c.stored) << c.name;  // exact: division by 100 is exact to the double
  }
}

TEST(TGases, NewObjectIsZeroApprovedAndStampedWithItsCreationTime) {
  fumetra::testing::FakeRuntime clock(1000, 42500.25);
  // Advancing before construction tells the creation time apart from the clock's starting time.
  clock.Advance(60'000);
  const TGases gases;
  EXPECT_EQ(gases.HC(), 0);
  EXPECT_EQ(gases.CO(), 0);
  EXPECT_EQ(gases.CO2(), 0);
  EXPECT_EQ(gases.O2(), 0);
  EXPECT_EQ(gases.NOx(), 0);
  EXPECT_TRUE(gases.Aprovado);
  EXPECT_DOUBLE_EQ(gases.DateTime(), 42500.25 + 60'000.0 / 86'400'000.0);
}

TEST(TGases, FiveValueFormStoresUncheckedAndStampsNowKeepingApproval) {
  fumetra::testing::FakeRuntime clock(1000, 42500.0);
  TGases source;
  // The arguments run HC, CO, CO2, O2, NOx. SetHC would turn 12000 into 0, and SetCO would turn
  // 150 into 1.5.
  source.SetGases(12000, 150, -5, 20.95, 30000);  // no scaling, no range check
  EXPECT_EQ(source.HC(), 12000);
  EXPECT_EQ(source.CO(), 150);
  EXPECT_EQ(source.CO2(), -5);
  EXPECT_EQ(source.O2(), 20.95);
  EXPECT_EQ(source.NOx(), 30000);

  TGases copy;
  // Differs from the source, whose flag is true from construction, so a copied flag would be
  // noticed.
  copy.Aprovado = false;
  clock.Advance(86'400'000);  // one day later
  copy.SetGases(source);
  EXPECT_EQ(copy.HC(), 12000);
  EXPECT_EQ(copy.NOx(), 30000);
  EXPECT_FALSE(copy.Aprovado);
  EXPECT_DOUBLE_EQ(copy.DateTime(), source.DateTime() + 1.0);  // the copy's time, not the source's
}

}  // namespace

// How the station reaches its driver: the singleton and the configured times.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/conf_geral.h"
#include "ini/ini_file.h"
#include "k7/equipamento_k7.h"
#include "k7/k7_tempos.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace {

using fumetra::services::k7::TEquipamentoK7;

TEST(K7Station, SingletonLivesUntilFreedAndIsMadeAnewAfterwards) {
  fumetra::testing::FakeRuntime runtime;
  TEquipamentoK7& first = TEquipamentoK7::GI();
  EXPECT_EQ(&first, &TEquipamentoK7::GI());
  // Marks this instance. The default of 3 afterwards proves a new object, which comparing
  // addresses would not, as memory can be reused.
  first.SetTentativasEnvio(5);
  TEquipamentoK7::LiberaGI();  // no bench known: frees without touching any port
  EXPECT_EQ(TEquipamentoK7::GI().TentativasEnvio(), 3);
  // Frees the second driver while the fake runtime still exists and leaves none behind for other
  // tests.
  TEquipamentoK7::LiberaGI();
}

TEST(K7Station, ProcedureTimesComeFromTheAnalysersConfiguration) {
  fumetra::testing::TempDir dir;
  std::filesystem::create_directories(dir.Path() + "/data/conf");
  auto& conf = fumetra::config::TConfGeral::GI();
  conf.SetDirInstalacao(dir.Path());
  ASSERT_TRUE(conf.SetEquipamento(fumetra::domain::TEquipamento::eqK7));
  const fumetra::ini::IniFile equipamento(dir.Path() + "/data/conf/equipamento.ini");
  ASSERT_TRUE(equipamento.WriteInteger("Equipamento_K7", "fTimeEstanqueidade", 70000));
  ASSERT_TRUE(equipamento.WriteInteger("Equipamento_K7", "fTimePurga", -5));
  const fumetra::services::k7::TemposConfGeral tempos;
  EXPECT_EQ(tempos.TimeEstanqueidade(), 70000u);  // kept in 32 bits
  // A negative time counts as 0; converted directly to 32 unsigned bits, -5 would become
  // 4294967291 ms.
  EXPECT_EQ(tempos.TimePurga(), 0u);
  // This key and the next were not written to the file, so the defaults of one minute apply.
  EXPECT_EQ(tempos.TimeAutoZero(), 60000u);
  EXPECT_EQ(tempos.TimeCalibraO2(), 60000u);
}

}  // namespace

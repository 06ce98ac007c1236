/*
 * Checks how ShortenTimes rewrites the waits of an installation. The test works on a temporary
 * copy of the stage, replaces one limits file with known values, shortens by a factor of 50 and
 * then reads the results back through IniFile. The known values must be written before the
 * shortening and the files opened after it, or the comparison would see unshortened times.
 */
#include "support/fast_installation.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "ini/ini_file.h"
#include "support/temp_tree.h"

namespace {

using fumetra::ini::IniFile;

TEST(FastInstallation, DividesEveryWaitAndLeavesTheTimeLimitsAndEverythingElse) {
  fumetra::testing::TempDir dir;
  const std::string root = fumetra::testing::CopyStage(dir);
  const std::string limites = root + "/data/Normas/Cendoro/Carro/Limites_Geral.ini";
  fumetra::testing::WriteText(limites,
                              "[EnsaioMA]\r\nTempo=30000\r\nTentativas=1\r\n[EnsaioML]\r\nDelayMedicao=20\r\n"
                              "[Rotacao]\r\nMLMin=600\r\n[Aceleracao]\r\nTempoMax=0\r\nTempoMaxValidacao=2000\r\n"
                              "[LimpesaDiesel]\r\nQtdPassos=2\r\nTempo1=5000\r\nTempo2=2500\r\n");
  // With a factor of 50, Tempo=30000 becomes 600 and Tempo2=2500 becomes 50. DelayMedicao=20 would
  // come to 0.4 and is expected as 1.
  fumetra::testing::ShortenTimes(root, 50);

  const IniFile l(limites);
  // Unlike the limits file, this one is not overwritten by the test, so its expected values depend
  // on what the stage provides.
  const IniFile equipamento(root + "/data/conf/equipamento.ini");
  // file, section, key, expected value (-1: the key is absent)
  const std::vector<std::tuple<const IniFile*, const char*, const char*, int>> casos = {
      {&l, "EnsaioMA", "Tempo", 600},
      {&l, "EnsaioMA", "Tentativas", 1},       // counts stay
      {&l, "EnsaioML", "DelayMedicao", 1},     // a short wait never becomes none
      {&l, "EnsaioML", "Tempo", 600},          // the default of 30 s, written shortened
      {&l, "HCGeral", "TempoDescont2500", 600},
      {&l, "Rotacao", "MLMin", 600},
      {&l, "Aceleracao", "TempoMax", 0},       // 0 means "no limit" and stays 0
      {&l, "Aceleracao", "TempoMaxValidacao", 2000},  // time limits stay
      {&l, "LimpesaDiesel", "Tempo1", 100},
      {&l, "LimpesaDiesel", "Tempo2", 50},
      {&equipamento, "Equipamento_K7", "fTimePurga", 300},
      {&equipamento, "Equipamento_Opa", "fTimeCapturaRC", 140},
      {&equipamento, "Equipamento_K7", "fLimiteLeiturasInstaveis", 10},
  };
  for (const auto& [arquivo, secao, chave, esperado] : casos) {
    EXPECT_EQ(arquivo->ReadInteger(secao, chave, -1), esperado) << secao << "/" << chave;
  }
}

}  // namespace

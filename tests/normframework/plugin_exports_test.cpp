// Every regulation plug-in as the station loads it: exactly the boundary's exports, bound by name,
// a test without callbacks refused with its generation's unknown-error code, and really unloaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "pluginhost/plugin_library.h"
#include "support/plugin_inspection.h"
#include "support/temp_tree.h"

namespace {

struct Plugin {
  const char* nome;
  int erroDesconhecido;  // 23 for the oldest generation, whose results stop before the black smoke
};

class RegulationPlugin : public ::testing::TestWithParam<Plugin> {};

TEST_P(RegulationPlugin, ExportsExactlyTheBoundaryFunctionsAndUnloads) {
  const std::string so = fumetra::testing::StageDir() + "/library/" + GetParam().nome + ".so";
  ASSERT_TRUE(std::filesystem::is_regular_file(so)) << so;
  const std::set<std::string> boundary = fumetra::testing::BoundaryExportNames();
  ASSERT_EQ(boundary.size(), 34u);
  EXPECT_EQ(fumetra::testing::DefinedDynamicSymbols(so), boundary);
  fumetra::pluginhost::PluginLibrary plugin;
  ASSERT_TRUE(plugin.Load(so)) << plugin.Error();
  EXPECT_EQ(plugin.Exports().IniciaTeste(), GetParam().erroDesconhecido);  // no callbacks: refused
  plugin.Unload();
  EXPECT_FALSE(fumetra::testing::StillLoaded(so));
}

INSTANTIATE_TEST_SUITE_P(All, RegulationPlugin,
                         ::testing::Values(Plugin{"Arvelo", 24}, Plugin{"Bracela", 24}, Plugin{"Cendoro", 24},
                                           Plugin{"Dumeli", 23}, Plugin{"Esparo", 23}, Plugin{"Fiorane", 23},
                                           Plugin{"Galvio", 23}),
                         [](const ::testing::TestParamInfo<Plugin>& info) { return std::string(info.param.nome); });

}  // namespace

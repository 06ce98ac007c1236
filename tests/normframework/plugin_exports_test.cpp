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
  // The oldest generation has no code of its own for it: its 23 would read as the host's
  // black-smoke verdict and 24 is beyond its numbering, so it refuses like an interruption, 5.
  int erroDesconhecido;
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
                                           Plugin{"Dumeli", 5}, Plugin{"Esparo", 5}, Plugin{"Fiorane", 5},
                                           Plugin{"Galvio", 5}),
                         [](const ::testing::TestParamInfo<Plugin>& info) { return std::string(info.param.nome); });

}  // namespace

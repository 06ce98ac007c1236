// The Cendoro plug-in as the station loads it: an engine that lives until the library is unloaded,
// so that every load starts a fresh one (its exports: plugin_exports_test).
#include <gtest/gtest.h>

#include "pluginhost/plugin_library.h"
#include "support/plugin_inspection.h"
#include "support/temp_tree.h"

namespace {

const std::string kCendoro = fumetra::testing::StageDir() + "/library/Cendoro.so";

TEST(CendoroPlugin, EachLoadStartsWithAFreshEngine) {
  for (int carga = 0; carga < 2; ++carga) {
    fumetra::pluginhost::PluginLibrary plugin;
    // The stored form of the regulation's Dll value loads the shared library of the same name.
    ASSERT_TRUE(plugin.Load(fumetra::testing::StageDir() + "/library/Cendoro.dll")) << plugin.Error();
    const auto& e = plugin.Exports();
    EXPECT_EQ(e.GetPausa(), 0) << carga;
    EXPECT_EQ(e.GetRpmEnabled(), 1) << carga;
    EXPECT_EQ(e.GetTempEnabled(), 1) << carga;
    e.SetPausa(1);  // no pump callback assigned: only the flag
    e.SetRpmEnabled(0);
    e.Interrompe();
    EXPECT_EQ(e.GetPausa(), 1);
    EXPECT_EQ(e.GetRpmEnabled(), 0);
    // No callbacks at all: the test is refused, nothing is called.
    EXPECT_EQ(e.IniciaTeste(), FUMETRA_tErrDesconhecido);
    plugin.Unload();
    EXPECT_FALSE(fumetra::testing::StillLoaded(kCendoro));
  }
}

}  // namespace

/*
 * Runs a real plug-in library against a recording host and checks what crosses the boundary in
 * each direction. LoadedProbe loads the library, sets its installation folder and binds the
 * handlers of a RecordingHost; IniciaTeste then makes the plug-in call those handlers. What the
 * host received is kept in calls, and what the plug-in received comes back as report text through
 * OnDllMsg, in messages. The later tests cover exceptions, separate global objects, unloading, and
 * how a stored library name is found or refused.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/conf_geral.h"
#include "domain/records.h"
#include "numbers/number_format.h"
#include "pluginhost/callback_binding.h"
#include "pluginhost/plugin_library.h"
#include "support/plugin_inspection.h"
#include "support/temp_tree.h"
#include "system/file_version.h"

using namespace fumetra::domain;
using fumetra::config::TConfGeral;
using fumetra::pluginhost::PluginHandlers;
using fumetra::pluginhost::PluginLibrary;
using fumetra::testing::StillLoaded;

namespace {

// The build supplies the path of the probe plug-in as a macro.
const std::string kProbe = PROBE_PLUGIN;

// Numbers are written by the project's own formatter, so the expected texts carry a decimal comma:
// 1.25 appears as 1,25.
std::string Real(double value) { return fumetra::numbers::FormatGeneral(value); }

// A host whose handlers record their arguments and answer known values.
struct RecordingHost {
  PluginHandlers handlers;
  // Events in the order they arrived. Texts from OnDllMsg go to messages instead and do not appear
  // here.
  std::vector<std::string> calls;
  std::vector<std::string> messages;

  // The lambdas hold the address of this object, so it must not be copied or moved once built.
  RecordingHost() {
    auto& h = handlers;
    h.OnDllSolicitaLeituraContinua = [this] { calls.push_back("SolicitaLeituraContinua"); return TResultado::tErrNone; };
    // This handler records nothing; its answer is checked through the plug-in's report only, as is
    // that of OnDllVerificaEquipamento.
    h.OnDllBombaPronta = [] { return true; };
    h.OnDllSolicitaGetData = [this](TLeituraEquip& l, bool atualiza) {
      // The record is taken before the structure is overwritten, so it shows the values the
      // plug-in sent in.
      calls.push_back("GetData in " + Real(l.Gases.HC()) + " " + Real(l.Gases.NOx()) + (l.Gases.Aprovado ? " approved" : " rejected") +
                      " " + Real(l.Opacidade.OpacPorcPico) + " " + std::to_string(l.Rpm) + " " + std::to_string(l.Temp) +
                      (atualiza ? " update" : " keep"));
      // Approval and opacity are left alone, so that the report can show that the plug-in's own
      // values survive the call.
      l.Gases.SetGases(100, 1.25, 14.5, 0.5, 60);
      l.Rpm = 2500;
      l.Temp = 90;
      return TResultado::tErrNone;
    };
    h.OnDllSolicitaGetDataOpa = [this](TLeituraEquip& l, bool atualiza, bool pico) {
      calls.push_back(std::string("GetDataOpa ") + (atualiza ? "update" : "keep") + (pico ? " peak" : " current"));
      // The opposite case: approval and opacity change and the gases stay. The answer is an error
      // code, and the test expects the changed structure to arrive even so.
      l.Gases.Aprovado = true;
      l.Opacidade = {1.25, 2.5, 41, 62.5};
      return TResultado::tErrTimeOut;
    };
    h.OnDllMsg = [this](const std::string& text, T_TipoMsg tipo) -> uint32_t {
      messages.push_back(text);
      // The added 1 gives the three message kinds the answers 1, 2 and 3, so a constant answer or
      // a swapped kind would show.
      return Ord(tipo) + 1;
    };
    h.OnDllCarregaParams = [this](TTipoTeste tipo) { calls.push_back("CarregaParams " + std::to_string(Ord(tipo))); };
    h.OnDllMsgOficial = [this](const std::string& text, int32_t cor, int32_t contador) {
      calls.push_back("MsgOficial " + text + " " + std::to_string(cor) + " " + std::to_string(contador));
      return true;
    };
    h.OnDllClearMsg = [this] { calls.push_back("ClearMsg"); };
    h.OnDllSetFaixaParam = [this](const std::string& param, TCategoriaParam cat, double inf, double sup) {
      calls.push_back("SetFaixaParam " + param + " " + std::to_string(Ord(cat)) + " " + Real(inf) + " " + Real(sup));
      // The probe sends one parameter of each category, so both false and true cross the boundary.
      return cat == TCategoriaParam::Display;
    };
    h.OnDllPiscaParam = [this](const std::string& param, bool pisca) { calls.push_back("PiscaParam " + param + (pisca ? " on" : " off")); };
    h.OnDllAtualizaCalculados = [this](std::span<const std::string> nomes, std::span<const double> valores) {
      std::string text = "AtualizaCalculados";
      // The shorter list bounds the loop. Empty lists leave the bare event name and answer false.
      for (size_t i = 0; i < nomes.size() && i < valores.size(); ++i) text += " " + nomes[i] + "=" + Real(valores[i]);
      calls.push_back(text);
      return !nomes.empty();
    };
    h.OnDllEquipamento = [this](TFuncaoEquipamento funcao, uint32_t tempo) {
      // The time argument is sent back as the result, which lets the probe try many result codes.
      // Only calls with time 0 are recorded, one for each function from 0 to 4, or the list would
      // fill with the others.
      if (tempo == 0) calls.push_back("Equipamento " + std::to_string(Ord(funcao)));
      return static_cast<TResultado>(tempo);
    };
    h.OnDllFinalizaLeitura = [this] { calls.push_back("FinalizaLeitura"); };
    h.OnDllSolicitaBomba = [this](bool on, TFuncaoEquipamento funcao) {
      calls.push_back(std::string("SolicitaBomba ") + (on ? "on " : "off ") + std::to_string(Ord(funcao)));
      return TResultado::tReprovadoFumacaPreta;
    };
    h.OnDllVerificaEquipamento = [] { return TResultado::tAmbWarning; };
    h.OnDllSolicitaPreInspecao = [this](const std::string& xml, const std::string& ini) {
      calls.push_back("SolicitaPreInspecao " + xml + " " + ini);
      // This is above 2147483647, so it would turn negative if any step treated it as a signed
      // 32-bit number.
      return 3000000000u;
    };
    h.OnDllMostraPaineis = [this](bool a, bool p) { calls.push_back(std::string("MostraPaineis ") + (a ? "1" : "0") + (p ? "1" : "0")); };
    h.OnDllShowResultado = [this](uint32_t codigo) { calls.push_back("ShowResultado " + std::to_string(codigo)); };
    h.OnDllProcessaMensagens = [this] { calls.push_back("ProcessaMensagens"); };
    h.OnDllClearParams = [this] { calls.push_back("ClearParams"); };
    h.OnDllSolicitaSelecionador = [this](const std::string& dir, const std::string& node) {
      calls.push_back("SolicitaSelecionador " + dir + " " + node);
      // A negative answer shows that the sign survives on the way back.
      return -7;
    };
    h.OnDllSolicitaForm = [this](const std::string& node, bool library, const std::string& ini) {
      calls.push_back("SolicitaForm " + node + (library ? " library " : " own ") + "[" + ini + "]");
      return 4;
    };
    // OnDllSolicitaResetData stays unassigned on purpose.
  }
};

struct LoadedProbe {
  PluginLibrary library;
  RecordingHost host;
  LoadedProbe() {
    // A constructor cannot use the ASSERT macros, so a failed load is thrown and ends the test
    // with the library's own message.
    if (!library.Load(kProbe)) throw std::runtime_error(library.Error());
    // This folder differs from the one the host uses, which lets the singleton test tell the two
    // sides apart.
    library.Exports().SetDirInstalacao("/opt/plugin-side");
    fumetra::pluginhost::BindCallbacks(library.Exports(), host.handlers);
  }
};

// Comparing whole sets makes a missing export and an extra one fail alike.
TEST(PluginBoundary, ExportsExactlyTheBoundaryFunctions) {
  const std::set<std::string> expected = fumetra::testing::BoundaryExportNames();
  // The count guards the expected list itself: a name dropped from both the list and the plug-in
  // would otherwise pass unnoticed.
  EXPECT_EQ(expected.size(), 34u);
  EXPECT_EQ(fumetra::testing::DefinedDynamicSymbols(kProbe), expected);
}

TEST(PluginBoundary, EveryCallbackSignatureAndValueCrossesBothWays) {
  LoadedProbe probe;
  EXPECT_EQ(probe.library.Exports().IniciaTeste(), FUMETRA_tErrNone);
  // The test stops here on a wrong count because fixed positions are read below.
  ASSERT_EQ(probe.host.messages.size(), 5u);  // three message kinds, the report, the singletons
  EXPECT_EQ(probe.host.messages[0], "Atenção: <br>inspeção");

  const std::string report = probe.host.messages[3];
  // The first line shows that the plug-in can tell a handler left unassigned from one that
  // answered.
  const std::string expectedReport =
      "SolicitaResetData=unassigned\n"
      "BombaPronta=1\n"
      "SolicitaGetData=0\n";
  EXPECT_EQ(report.substr(0, expectedReport.size()), expectedReport);
  // The host filled the gases with the five-value form: its own date-time, the approval kept.
  EXPECT_NE(report.find("after SolicitaGetData=100 1,25 14,5 0,5 60 t="), std::string::npos) << report;
  // The time after t= changes from run to run, so the text before it and the text after it are
  // searched for separately.
  EXPECT_NE(report.find(" rejected opac 0,5 1,5 20 40 rpm 2500 temp 90\n"), std::string::npos) << report;
  EXPECT_NE(report.find("SolicitaGetDataOpa=1\nafter SolicitaGetDataOpa=100 1,25 14,5 0,5 60 t="), std::string::npos) << report;
  EXPECT_NE(report.find(" approved opac 1,25 2,5 41 62,5 rpm 2500 temp 90\n"), std::string::npos) << report;
  const std::string expectedTail =
      "Msg=1\nMsg=2\nMsg=3\n"
      "CarregaParams=done\nCarregaParams=done\nCarregaParams=done\n"
      "MsgOficial=1\n"
      "ClearMsg=done\n"
      "SetFaixaParam=0\nSetFaixaParam=1\n"
      "PiscaParam=done\n"
      "AtualizaCalculados=1\nAtualizaCalculados empty=0\n"
      "Equipamento mismatches=none\n"
      "FinalizaLeitura=done\n"
      "SolicitaBomba=23\n"
      "VerificaEquipamento=8\n"
      "SolicitaPreInspecao=3000000000\n"
      "MostraPaineis=done\nShowResultado=done\nProcessaMensagens=done\nClearParams=done\n"
      "SolicitaSelecionador=-7\n"
      "SolicitaForm=4\n";
  // Without this check a shorter report would make the subtraction below wrap around, and substr
  // would throw.
  ASSERT_GE(report.size(), expectedTail.size());
  EXPECT_EQ(report.substr(report.size() - expectedTail.size()), expectedTail);

  // The order matters as well as the content. The values include an unsigned code above the signed
  // range, a negative limit, a path with backslashes and an empty text, which must all arrive
  // unchanged.
  const std::vector<std::string> expectedCalls = {
      "SolicitaLeituraContinua",
      "GetData in 1 5 rejected 40 800 85 update",
      "GetDataOpa keep peak",
      "CarregaParams 0", "CarregaParams 1", "CarregaParams 2",
      "MsgOficial Acelere 251 -1",
      "ClearMsg",
      "SetFaixaParam vRpm 0 700,5 900", "SetFaixaParam vCO 1 -0,25 4,5",
      "PiscaParam vOpac_1 on",
      "AtualizaCalculados vHCc=120,5 vCOc=0,25 vLambda=1,01", "AtualizaCalculados",
      "Equipamento 0", "Equipamento 1", "Equipamento 2", "Equipamento 3", "Equipamento 4",
      "FinalizaLeitura",
      "SolicitaBomba on 2",
      "SolicitaPreInspecao pre_insp.xml SelVeic.ini",
      "MostraPaineis 10",
      "ShowResultado 4000000000",
      "ProcessaMensagens",
      "ClearParams",
      "SolicitaSelecionador \\data\\Normas\\Cendoro combustivel",
      "SolicitaForm fumaca_preta own []",
  };
  EXPECT_EQ(probe.host.calls, expectedCalls);
}

TEST(PluginBoundary, ExceptionsStayOnTheirOwnSide) {
  LoadedProbe probe;
  const auto& exports = probe.library.Exports();
  // Inside exports: the failure value, and the plug-in goes on working.
  exports.SalvaContinuo();
  EXPECT_EQ(exports.GetCaptacaoRPM(), 0);
  // Handlers are replaced after BindCallbacks has run and the new ones must take effect, so
  // host.handlers has to stay alive and in place while the plug-in can call it.
  probe.host.handlers.OnDllSolicitaLeituraContinua = [] { return TResultado::tResEmLoop; };  // the probe then throws
  EXPECT_EQ(exports.IniciaTeste(), FUMETRA_tErrDesconhecido);

  // Inside host handlers: the plug-in receives the failure value, the host hears of it.
  std::vector<std::string> reported;
  probe.host.handlers.OnHandlerException = [&](std::string_view event, std::string_view what) {
    reported.push_back(std::string(event) + ": " + std::string(what));
  };
  probe.host.handlers.OnDllSolicitaLeituraContinua = [] { return TResultado::tErrNone; };
  probe.host.handlers.OnDllSolicitaBomba = [](bool, TFuncaoEquipamento) -> TResultado { throw std::runtime_error("pump jammed"); };
  // An int is not a std::exception and has no text, so the host is told of an unknown exception.
  probe.host.handlers.OnDllSolicitaSelecionador = [](const std::string&, const std::string&) -> int32_t { throw 42; };
  probe.host.handlers.OnDllBombaPronta = []() -> bool { throw std::runtime_error("no pump"); };
  // Three handlers throw during this run, and the plug-in still finishes it normally.
  EXPECT_EQ(exports.IniciaTeste(), FUMETRA_tErrNone);
  // The report is the last message but one. Counting from the end keeps this right whatever the
  // failed run before it left behind.
  const std::string report = probe.host.messages.at(probe.host.messages.size() - 2);
  // Each return type has its own failure value: 24 for the pump instead of the usual 23, 2 for the
  // selector and 0 for the pump being ready.
  EXPECT_NE(report.find("SolicitaBomba=24\n"), std::string::npos) << report;
  EXPECT_NE(report.find("SolicitaSelecionador=2\n"), std::string::npos) << report;  // cancelled
  EXPECT_NE(report.find("BombaPronta=0\n"), std::string::npos) << report;
  // The reports follow the order in which the plug-in calls the handlers, not the order in which
  // they were assigned above.
  EXPECT_EQ(reported, (std::vector<std::string>{"BombaPronta: no pump", "SolicitaBomba: pump jammed",
                                                "SolicitaSelecionador: unknown exception"}));
}

TEST(PluginBoundary, HostAndPluginKeepTheirOwnSingletons) {
  // The host's values are set before the probe is loaded. If both sides shared the objects, the
  // folder given by LoadedProbe would overwrite the one set here.
  DadosOficina().Nome = "host side";
  TConfGeral::GI().SetDirInstalacao("/opt/host-side");
  LoadedProbe probe;
  probe.library.Exports().IniciaTeste();
  // The plug-in reports the addresses of its objects as text, so the host's are formatted the same
  // way and must not occur in that text.
  char hostAddress[32];
  std::snprintf(hostAddress, sizeof hostAddress, "%p", static_cast<void*>(&DadosOficina()));
  char hostConf[32];
  std::snprintf(hostConf, sizeof hostConf, "%p", static_cast<void*>(&TConfGeral::GI()));
  const std::string singletons = probe.host.messages.back();
  // A position of 0 means that the message begins with this text.
  EXPECT_EQ(singletons.find("oficina /opt/plugin-side at "), 0u) << singletons;
  EXPECT_NE(singletons.find("; conf /opt/plugin-side at "), std::string::npos) << singletons;
  EXPECT_EQ(singletons.find(hostAddress), std::string::npos) << singletons;
  EXPECT_EQ(singletons.find(hostConf), std::string::npos) << singletons;
  // The other direction: nothing the plug-in did has reached the host's objects.
  EXPECT_EQ(DadosOficina().Nome, "host side");
  EXPECT_EQ(TConfGeral::GI().DirInstalacao(), "/opt/host-side");
}

TEST(PluginBoundary, UnloadReleasesTheLibraryAndReloadStartsFresh) {
  {
    // The inner scope ends the first probe before the library is loaded again.
    LoadedProbe probe;
    probe.library.Exports().SetPausa(1);
    probe.library.Exports().IniciaTeste();
    probe.library.Exports().IniciaTeste();
    // Two runs and a pause are left behind in the plug-in, so that the second load has something
    // it could wrongly keep.
    EXPECT_NE(probe.host.messages.back().find("tests run 2; pausa 1"), std::string::npos);
    EXPECT_TRUE(StillLoaded(probe.library.Path()));
    probe.library.Unload();
    EXPECT_FALSE(probe.library.Loaded());
    // Loaded tells only what the object believes; this asks whether the library has really left
    // the process.
    EXPECT_FALSE(StillLoaded(probe.library.Path()));
  }
  LoadedProbe again;
  // After the reload the pause is 0 again and the next run is number 1, so the plug-in's static
  // data was built anew.
  EXPECT_EQ(again.library.Exports().GetPausa(), 0);
  again.library.Exports().IniciaTeste();
  EXPECT_NE(again.host.messages.back().find("tests run 1; pausa 0"), std::string::npos) << again.host.messages.back();
}

TEST(PluginBinder, PluginFileCarriesTheProjectsVersion) {
  // This text has to change together with the project's version.
  EXPECT_EQ(fumetra::system::GetVersaoArquivo(kProbe), "2.15");
  EXPECT_FALSE(StillLoaded(kProbe));  // read from the file, not loaded
}

TEST(PluginBinder, LoadsTheSharedLibraryNamedByAStoredDllValue) {
  fumetra::testing::TempDir dir;
  std::filesystem::create_directories(dir / "library");
  std::filesystem::copy_file(kProbe, dir / "library/BoundaryProbe.so");
  PluginLibrary library;
  // The stored value uses backslashes, a different case and the DLL ending, and must still find
  // library/BoundaryProbe.so.
  ASSERT_TRUE(library.Load(dir.Path() + "\\Library\\boundaryprobe.DLL")) << library.Error();
  EXPECT_EQ(library.Path(), dir / "library/BoundaryProbe.so");
  EXPECT_NE(library.Exports().SetOnDllSolicitaForm, nullptr);
  // A name that already ends in .so is resolved as well.
  EXPECT_EQ(fumetra::pluginhost::PluginFilePath(dir.Path() + "\\library\\BoundaryProbe.so"), dir / "library/BoundaryProbe.so");
}

// The cases go from a file that is absent to one that loads but lacks required functions. After
// each refusal the object must be as empty as before the attempt.
TEST(PluginBinder, RefusesWhatCannotServeATest) {
  fumetra::testing::TempDir dir;
  fumetra::testing::WriteText(dir / "library/Broken.so", "not a shared library");
  std::filesystem::copy_file(INCOMPLETE_PLUGIN, dir / "library/Incomplete.so");
  struct Case {
    std::string stored;
    // Part of the error text that must appear; for the incomplete library it names the functions
    // not found.
    std::string reason;
  };
  const Case cases[] = {
      {dir.Path() + "\\library\\Missing.dll", "not found"},
      {dir.Path() + "\\library\\", "not found"},  // a regulation whose Dll key is empty
      {dir.Path() + "\\library\\Broken.dll", "could not be loaded"},
      {dir.Path() + "\\library\\Incomplete.dll", "IniciaTeste, Interrompe"},
  };
  for (const Case& c : cases) {
    PluginLibrary library;
    EXPECT_FALSE(library.Load(c.stored)) << c.stored;
    EXPECT_FALSE(library.Loaded());
    EXPECT_NE(library.Error().find(c.reason), std::string::npos) << library.Error();
    // A null entry shows that no half-filled table is left for a caller to use.
    EXPECT_EQ(library.Exports().SetDirInstalacao, nullptr);
  }
  // The incomplete library can be opened, so its refusal must also release it.
  EXPECT_FALSE(StillLoaded(dir / "library/Incomplete.so"));
}

}  // namespace

// An official car test of the real Cendoro.so, its instrument callbacks served by the host's
// handlers over a gas-analyser driver on the bench model (fake runtime on the host's side, the
// plug-in on the real clock of the fast installation); the screens are answered here as the
// operator would, and the result must land in the store.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/conf_geral.h"
#include "fixture_instrumentos.h"
#include "fs/file_io.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "pluginhost/callback_binding.h"
#include "pluginhost/plugin_library.h"
#include "support/fast_installation.h"

namespace fumetra::testing {
namespace {

using fumetra::domain::TResultado;
using Respostas = std::vector<std::pair<std::string, std::string>>;  // "Secao.Chave", value

// Joins the fake instruments with a copied installation. The plug-in exchanges screen answers
// through files in that copy, while readings go through the handlers to the bench model.
class CendoroHospedado : public ::testing::Test, public InstrumentosFalsos {
 protected:
  // pasta is declared before instalacao, so the temporary directory exists when the copy is made
  // into it.
  CendoroHospedado() : instalacao(CopyFastStage(pasta)) {}

  // Writes answers into an ini file, splitting each key at its first dot: Veiculo.Ano becomes
  // section Veiculo, key Ano. Every key must therefore contain a dot. A failed write leaves this
  // function only; the failure is recorded and the caller goes on.
  void Grava(const std::string& arquivo, const Respostas& respostas) {
    const ini::IniFile ini(arquivo);
    for (const auto& [chave, valor] : respostas) {
      const size_t ponto = chave.find('.');
      ASSERT_TRUE(ini.WriteString(chave.substr(0, ponto), chave.substr(ponto + 1), valor));
    }
  }

  // The screens' answers by node, the banners' speeds, every other callback as a patient operator.
  fumetra::pluginhost::PluginHandlers Tela() {
    fumetra::pluginhost::PluginHandlers h;
    h.OnDllSolicitaSelecionador = [this](const std::string&, const std::string& node) -> int32_t {
      // Recorded before the lookup, so that nodes without a prepared answer are listed too.
      selecao.push_back(node);
      const auto r = selecoes.find(node);
      // A node without an entry is answered with 2 and writes nothing. An entry with an empty list
      // still counts as confirmed and returns 1.
      if (r == selecoes.end()) return 2;
      // The answer must be in the file before 1 is returned, because the return value carries only
      // the confirmation and not the chosen data.
      Grava(paths::ResolveIn(instalacao, "\\data\\personal\\SelVeic.ini"), r->second);
      return 1;
    };
    h.OnDllSolicitaForm = [this](const std::string& node, bool, const std::string& arquivo) -> int32_t {
      // This form alone needs data written; any other is simply confirmed. When no file name is
      // given, the answer goes to res_frm.ini.
      if (node == "tipo_refrigeracao") {
        Grava(paths::ResolveIn(instalacao, "\\data\\personal\\" + (arquivo.empty() ? "res_frm.ini" : arquivo)),
              {{"Veiculo.Refrigeracao", "1"}});
      }
      return 1;
    };
    h.OnDllMsg = [this](const std::string& texto, fumetra::domain::T_TipoMsg) -> uint32_t {
      textos.push_back(texto);
      return 1;
    };
    h.OnDllMsgOficial = [this](const std::string& texto, int32_t, int32_t) {
      // Plays the driver's foot on the pedal: a banner asking to accelerate sets the bench to 2500
      // rpm and one asking for idle brings it back to 800, so later readings follow the
      // instructions.
      if (texto.find("Acelere") != std::string::npos) line.Bench().Settings().rpm = 2500;
      if (texto.find("marcha lenta") != std::string::npos) line.Bench().Settings().rpm = 800;
      return true;
    };
    h.OnDllSolicitaPreInspecao = [](const std::string&, const std::string&) -> uint32_t { return 1; };
    h.OnDllShowResultado = [this](uint32_t codigo) { mostrados.push_back(codigo); };
    h.OnDllCarregaParams = [](fumetra::domain::TTipoTeste) {};
    h.OnDllClearMsg = [] {};
    h.OnDllSetFaixaParam = [](const std::string&, fumetra::domain::TCategoriaParam, double, double) { return true; };
    h.OnDllPiscaParam = [](const std::string&, bool) {};
    h.OnDllAtualizaCalculados = [](std::span<const std::string>, std::span<const double>) { return true; };
    h.OnDllFinalizaLeitura = [] {};
    h.OnDllMostraPaineis = [](bool, bool) {};
    h.OnDllProcessaMensagens = [] {};
    h.OnDllClearParams = [] {};
    return h;
  }

  TempDir pasta;
  std::string instalacao;
  std::map<std::string, Respostas> selecoes = {
      {"tipo_teste", {{"Teste.Tipo", "1"}}},
      {"categoria", {{"Veiculo.Tipo", "0"}}},
      {"combust", {{"Combustiveis.0", "1"}}},
      {"ano", {{"Veiculo.Ano", "2012"}}},
      {"escapamentos", {{"Veiculo.NumEscapamentos", "1"}}},
      {"limites_rotacao", {}},
      {"cilindradas_veiculo", {}},
      {"alimentacao", {}},
      {"placa", {{"Veiculo.placa", "HOS0001"}, {"Teste.ProntoPraTeste", "1"}}},
  };
  std::vector<std::string> selecao, textos;
  std::vector<uint32_t> mostrados;
};

TEST_F(CendoroHospedado, AnOfficialCarTestReadsTheBenchThroughTheHandlersAndIsSaved) {
  line.Bench().Settings().hc = 15;
  line.Bench().Settings().co = 10;    // 0.10 %
  line.Bench().Settings().co2 = 148;  // 14.8 %
  line.Bench().Settings().o2 = 20;    // 0.20 %
  // Starts at the same speed that the idle banner restores.
  line.Bench().Settings().rpm = 800;
  line.Bench().Settings().temp = 90;
  // The readings facade must exist before the test starts; without it the instrument handlers
  // return tErrNone and ask nothing of the bench.
  CriaFachada();

  fumetra::services::hospedeiro::TManipuladoresInstrumento instrumentos(Ambiente());
  fumetra::pluginhost::PluginHandlers handlers = Tela();
  // Adds the instrument callbacks to the set already filled with the screen answers. It is done
  // before binding, so the plug-in is given the completed set.
  instrumentos.Associa(handlers);
  std::vector<std::string> falhas;
  // Keeps the text of exceptions raised in handlers, so that the end of the test can require that
  // there were none.
  handlers.OnHandlerException = [&](std::string_view e, std::string_view w) {
    falhas.push_back(std::string(e) + ": " + std::string(w));
  };

  fumetra::pluginhost::PluginLibrary plugin;
  ASSERT_TRUE(plugin.Load(paths::ResolveIn(instalacao, "\\library\\Cendoro.dll"))) << plugin.Error();
  const auto& e = plugin.Exports();
  // The installation directory, the callbacks and the two capture switches are in place before
  // IniciaTeste.
  e.SetDirInstalacao(instalacao.c_str());
  fumetra::pluginhost::BindCallbacks(e, handlers);
  e.SetRpmEnabled(1);
  e.SetTempEnabled(1);
  // The whole test runs inside this call, with the callbacks served along the way, so its outcome
  // can be examined as soon as it returns.
  const auto r = static_cast<TResultado>(e.IniciaTeste());
  // e refers to the exports held by plugin, so it is not used after this point.
  plugin.Unload();

  EXPECT_EQ(r, TResultado::tErrNone);
  // The text after << is evaluated only when the check fails, which is exactly when falhas has a
  // first element.
  EXPECT_TRUE(falhas.empty()) << falhas.front();
  // The plate screen comes last, after the vehicle questions.
  EXPECT_EQ(selecao.back(), "placa");
  ASSERT_EQ(mostrados.size(), 1u);
  EXPECT_GE(mostrados[0], 1u);
  // A missing index reads as an empty text, so the two searches below fail instead of the test
  // breaking off.
  const std::string indice =
      fs::ReadWholeFile(paths::ResolveIn(instalacao, "\\data\\Resultados\\indice.xml")).value_or("");
  EXPECT_NE(indice.find("HOS0001"), std::string::npos);
  EXPECT_NE(indice.find("Aprovado"), std::string::npos);
  EXPECT_TRUE(mensagens.empty());                // no instrument error along the way
  EXPECT_EQ(line.Bench().Outputs(), 0);         // the pump is off after a normal end
  EXPECT_FALSE(line.Sent().empty());
}

}  // namespace
}  // namespace fumetra::testing

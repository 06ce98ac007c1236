// The vehicle-selection dialogue as pure logic: scripted answers per step, the answers file's
// state changed by the steps, and the nodes asked checked in order.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "selection/controla_selecionador.h"

namespace fumetra::normframework {
namespace {

using domain::TEquipamento;
using domain::TTipoTeste;

// The entries share the key x, so steps are told apart by their order alone. There is no diesel
// section here, which is what sends a diesel vehicle round the common steps again.
constexpr const char* kNodesK7 =
    "[SequenciaComum]\nx=tipo_teste\nx=categoria\n"
    "[SequenciaCarro]\nx=combustivel\nx=limites_rotacao\nx=placa\n"
    "[SequenciaMoto]\nx=tempos\nx=placa\n";

// An official test walks SequenciaDiesel1, other tests SequenciaDiesel0. The two rc sections are
// nested: one of them runs after limites_diesel_rot is accepted, rc_faixa once RotacaoPorFaixa is
// set to 1 and rc_valor in the cases that leave it alone, and then the outer list goes on with
// placa.
constexpr const char* kNodesOpa =
    "[SequenciaComum]\nx=tipo_teste\n"
    "[SequenciaDiesel0]\nx=placa\n"
    "[SequenciaDiesel1]\nx=limites_diesel_rot\nx=placa\n"
    "[SequenciaDiesel_rc_faixa]\nx=rc_min\nx=rc_max\n"
    "[SequenciaDiesel_rc_valor]\nx=rc_valor\n";

// One operator answer: the node expected, the answer, and what the screen writes.
struct Passo {
  std::string node;
  // 1 goes forward, 4 goes back and 2 cancels; the cases with 0 and 7 expect the same node to be
  // asked again.
  int32_t resposta;
  std::function<void(TEstadoSelecao&)> grava = nullptr;
};

// Plays the operator, the screens and the step files for the selector. It keeps one
// TEstadoSelecao: a scripted step may write to it while it is being asked, and the selector sees
// the change when it next calls RecarregaConfiguracao or ReleSelecao. The public fields record
// what the selector did, for the test to check afterwards.
class AmbienteFalso : public TAmbienteSelecao {
 public:
  AmbienteFalso(std::string k7, std::string opa, std::vector<Passo> passos, TEstadoSelecao inicial = {})
      : k7_(std::move(k7)), opa_(std::move(opa)), passos_(std::move(passos)), estado_(inicial) {}

  int32_t SolicitaSelecionador(const std::string& node) override {
    // Recorded before the script is looked at, so a question past the script's end still shows up
    // in perguntados and fails the comparison.
    perguntados.push_back(node);
    // Cancelling ends the run, so a selector that asks too often fails its test instead of hanging
    // it.
    if (proximo_ >= passos_.size()) return kSelCancela;  // out of answers: cancel
    const Passo& p = passos_[proximo_++];
    // A wrong node is reported but still gets the scripted answer, so later mismatches may just
    // follow from the first. proximo_ has already moved on, so the step number counts from 1.
    EXPECT_EQ(p.node, node) << "step " << proximo_;
    // The write has to happen before the answer is returned, because the selector picks its next
    // step from the state it reads after that.
    if (p.grava) p.grava(estado_);
    return p.resposta;
  }
  TEstadoSelecao RecarregaConfiguracao() override { return estado_; }
  TEstadoSelecao ReleSelecao() override { return estado_; }
  void ApagaCombustiveis() override { ++combustiveisApagados; }
  ini::IniDocument ArquivoPassos(TEquipamento equipamento) override {
    return ini::IniDocument(equipamento == TEquipamento::eqOpacimetro ? opa_ : k7_);
  }

  std::vector<std::string> perguntados;
  int combustiveisApagados = 0;

 private:
  std::string k7_, opa_;
  std::vector<Passo> passos_;
  size_t proximo_ = 0;
  TEstadoSelecao estado_;
};

// The value is captured by copy because the lambda runs later, from SolicitaSelecionador, when
// this function's parameter no longer exists.
auto Tipo(TTipoTeste tipo) {
  return [tipo](TEstadoSelecao& e) { e.TipoTeste = tipo; };
}
auto Categoria(TCategoriaVeiculo categoria) {
  return [categoria](TEstadoSelecao& e) { e.Tipo = categoria; };
}
auto Pronto() {
  return [](TEstadoSelecao& e) { e.ProntoPraTeste = true; };
}

struct CasoSelecionador {
  const char* nome;
  TEquipamento equipamento;
  std::vector<Passo> passos;
  std::vector<std::string> perguntados;
  int32_t resposta;
  bool pronto;
  // Expected to be 1 when the categoria step changes the vehicle category; writing the category
  // already set, as in SameCategoryKeepsTheFuels, leaves it at 0.
  int combustiveisApagados = 0;
  // The default state acts as a car in a test that is not official: the car steps follow
  // categoria, and limites_rotacao is skipped.
  TEstadoSelecao inicial = {};
};

class ControlaSelecionadorTest : public ::testing::TestWithParam<CasoSelecionador> {};

TEST_P(ControlaSelecionadorTest, AsksTheStepsInOrder) {
  const CasoSelecionador& caso = GetParam();
  AmbienteFalso ambiente(kNodesK7, kNodesOpa, caso.passos, caso.inicial);
  // The selector works on this very object, not on a copy, which is why the records in ambiente
  // can be read after Executa.
  TControlaSelecionador selecionador(ambiente, SequenciaDaCategoriaAtual, caso.equipamento);
  EXPECT_EQ(selecionador.Executa(), caso.resposta);
  EXPECT_EQ(selecionador.Pronto(), caso.pronto);
  EXPECT_EQ(ambiente.perguntados, caso.perguntados);
  EXPECT_EQ(ambiente.combustiveisApagados, caso.combustiveisApagados);
}

// The category is Carro, yet the opacimeter cases that start here walk a diesel list: the
// equipment decides that, and the official type picks SequenciaDiesel1. Left as it is, this state
// leads to rc_valor; CutOffStepsByRange changes RotacaoPorFaixa and gets rc_min and rc_max
// instead.
const TEstadoSelecao kOficial{TCategoriaVeiculo::Carro, TTipoTeste::Oficial, false, 1, 0};

// A skipped step has to be passed in the direction the operator was moving. In
// BackPassesASkippedStep the 4 on placa lands on limites_rotacao, which is not asked in this test
// type; passing it forward would lead straight back to placa, and the operator could not reach
// combustivel. The cut-off steps behave as a list inside a list: a 4 on their first step returns
// to limites_diesel_rot, which opened them, while a 2 ends the whole selection and not just the
// inner list.
INSTANTIATE_TEST_SUITE_P(
    Passos, ControlaSelecionadorTest,
    ::testing::Values(
        CasoSelecionador{"OfficialCarWalksCommonThenCarSteps",
                         TEquipamento::eqK7,
                         {{"tipo_teste", 1, Tipo(TTipoTeste::Oficial)},
                          {"categoria", 1},
                          {"combustivel", 1},
                          {"limites_rotacao", 1},
                          {"placa", 1, Pronto()}},
                         {"tipo_teste", "categoria", "combustivel", "limites_rotacao", "placa"},
                         1,
                         true},
        CasoSelecionador{"ContinuousTestNeverAsksTheSpeedLimits",
                         TEquipamento::eqK7,
                         {{"tipo_teste", 1}, {"categoria", 1}, {"combustivel", 1}, {"placa", 1, Pronto()}},
                         {"tipo_teste", "categoria", "combustivel", "placa"},
                         1,
                         true},
        // Back across a skipped step keeps going back: from placa over limites_rotacao to combustivel.
        CasoSelecionador{"BackPassesASkippedStep",
                         TEquipamento::eqK7,
                         {{"tipo_teste", 1}, {"categoria", 1}, {"combustivel", 1}, {"placa", 4}, {"combustivel", 2}},
                         {"tipo_teste", "categoria", "combustivel", "placa", "combustivel"},
                         2,
                         false},
        CasoSelecionador{
            "BackOnFirstVehicleStepReturnsToLastCommonStep",
            TEquipamento::eqK7,
            {{"tipo_teste", 1}, {"categoria", 1}, {"combustivel", 4}, {"categoria", 1}, {"combustivel", 2}},
            {"tipo_teste", "categoria", "combustivel", "categoria", "combustivel"},
            2,
            false},
        // After a back from the vehicle steps, back on the first common step still asks that step.
        CasoSelecionador{
            "BackOnFirstCommonStepAsksItAgain",
            TEquipamento::eqK7,
            {{"tipo_teste", 4},
             {"tipo_teste", 1},
             {"categoria", 1},
             {"combustivel", 4},
             {"categoria", 4},
             {"tipo_teste", 4},
             {"tipo_teste", 2}},
            {"tipo_teste", "tipo_teste", "categoria", "combustivel", "categoria", "tipo_teste", "tipo_teste"},
            2,
            false},
        CasoSelecionador{"CancelEndsNotReady",
                         TEquipamento::eqK7,
                         {{"tipo_teste", 1}, {"categoria", 2}},
                         {"tipo_teste", "categoria"},
                         2,
                         false},
        CasoSelecionador{"AnyOtherAnswerRepeatsTheStep",
                         TEquipamento::eqK7,
                         {{"tipo_teste", 0}, {"tipo_teste", 7}, {"tipo_teste", 2}},
                         {"tipo_teste", "tipo_teste", "tipo_teste"},
                         2,
                         false},
        CasoSelecionador{"NewCategoryErasesTheFuels",
                         TEquipamento::eqK7,
                         {{"tipo_teste", 1},
                          {"categoria", 1, Categoria(TCategoriaVeiculo::Moto)},
                          {"tempos", 1},
                          {"placa", 1, Pronto()}},
                         {"tipo_teste", "categoria", "tempos", "placa"},
                         1,
                         true,
                         1},
        CasoSelecionador{"SameCategoryKeepsTheFuels",
                         TEquipamento::eqK7,
                         {{"tipo_teste", 1}, {"categoria", 1, Categoria(TCategoriaVeiculo::Carro)}, {"combustivel", 2}},
                         {"tipo_teste", "categoria", "combustivel"},
                         2,
                         false},
        // Diesel has no step list of its own with the gas analyser: the common steps run again.
        CasoSelecionador{"GasAnalyserDieselRunsTheCommonStepsAgain",
                         TEquipamento::eqK7,
                         {{"tipo_teste", 1}, {"categoria", 1, Categoria(TCategoriaVeiculo::Diesel)}, {"tipo_teste", 2}},
                         {"tipo_teste", "categoria", "tipo_teste"},
                         2,
                         false,
                         1},
        CasoSelecionador{"SimpleTestRunsOnlyTheCommonSteps",
                         TEquipamento::eqK7,
                         {{"tipo_teste", 1, Tipo(TTipoTeste::Simples)}, {"categoria", 1, Pronto()}},
                         {"tipo_teste", "categoria"},
                         1,
                         true},
        CasoSelecionador{"OpacimeterOtherTestsUseDiesel0",
                         TEquipamento::eqOpacimetro,
                         {{"tipo_teste", 1}, {"placa", 1, Pronto()}},
                         {"tipo_teste", "placa"},
                         1,
                         true},
        CasoSelecionador{"CutOffStepsByValue",
                         TEquipamento::eqOpacimetro,
                         {{"tipo_teste", 1}, {"limites_diesel_rot", 1}, {"rc_valor", 1}, {"placa", 1, Pronto()}},
                         {"tipo_teste", "limites_diesel_rot", "rc_valor", "placa"},
                         1,
                         true,
                         0,
                         kOficial},
        CasoSelecionador{"CutOffStepsByRange",
                         TEquipamento::eqOpacimetro,
                         {{"tipo_teste", 1, [](TEstadoSelecao& e) { e.RotacaoPorFaixa = 1; }},
                          {"limites_diesel_rot", 1},
                          {"rc_min", 1},
                          {"rc_max", 1},
                          {"placa", 1, Pronto()}},
                         {"tipo_teste", "limites_diesel_rot", "rc_min", "rc_max", "placa"},
                         1,
                         true,
                         0,
                         kOficial},
        CasoSelecionador{"BackOnFirstCutOffStepAsksTheCutOffNodeAgain",
                         TEquipamento::eqOpacimetro,
                         {{"tipo_teste", 1}, {"limites_diesel_rot", 1}, {"rc_valor", 4}, {"limites_diesel_rot", 2}},
                         {"tipo_teste", "limites_diesel_rot", "rc_valor", "limites_diesel_rot"},
                         2,
                         false,
                         0,
                         kOficial},
        CasoSelecionador{"CancelInCutOffStepsEndsTheSelection",
                         TEquipamento::eqOpacimetro,
                         {{"tipo_teste", 1}, {"limites_diesel_rot", 1}, {"rc_valor", 2}},
                         {"tipo_teste", "limites_diesel_rot", "rc_valor"},
                         2,
                         false,
                         0,
                         kOficial}),
    [](const ::testing::TestParamInfo<CasoSelecionador>& info) { return std::string(info.param.nome); });

// Lists whose entries cannot be asked must not loop without end.
TEST(ControlaSelecionadorDegenerate, EmptyNodeNamesAreSkippedInTheOperatorsDirection) {
  // Traced: the first empty entry is passed and tipo_teste is asked; its 1 passes the empty
  // entries on both sides of the section change and reaches placa. The 4 there goes back over the
  // same two entries to tipo_teste, and two more answers of 1 finish the run. The empty entries
  // stand at the ends of the lists, where going back also crosses from the vehicle steps to the
  // common ones.
  AmbienteFalso ambiente("[SequenciaComum]\nx=\nx=tipo_teste\nx=\n[SequenciaCarro]\nx=\nx=placa\n", "",
                         {{"tipo_teste", 1}, {"placa", 4}, {"tipo_teste", 1}, {"placa", 1, Pronto()}});
  TControlaSelecionador selecionador(ambiente, SequenciaDaCategoriaAtual, TEquipamento::eqK7);
  EXPECT_EQ(selecionador.Executa(), 1);
  EXPECT_TRUE(selecionador.Pronto());
  EXPECT_EQ(ambiente.perguntados, (std::vector<std::string>{"tipo_teste", "placa", "tipo_teste", "placa"}));
}

TEST(ControlaSelecionadorDegenerate, NoStepsToAskEndsNotReady) {
  // Three ways to have nothing to ask: no section at all, an entry without a name, and a step
  // skipped because the test is not official. Executa must return in each case, although no
  // operator answer comes to stop it.
  for (const char* arquivo : {"", "[SequenciaComum]\nx=\n", "[SequenciaComum]\nx=limites_rotacao\n"}) {
    AmbienteFalso ambiente(arquivo, "", {});
    TControlaSelecionador selecionador(ambiente, SequenciaDaCategoriaAtual, TEquipamento::eqK7);
    selecionador.Executa();
    EXPECT_FALSE(selecionador.Pronto()) << arquivo;
    EXPECT_TRUE(ambiente.perguntados.empty()) << arquivo;
  }
}

// The generation decides which categories have vehicle steps: an older one knows only cars and
// motorcycles, so a light commercial vehicle goes back to the common steps.
std::string SequenciaCarroMoto(TCategoriaVeiculo c) {
  // An empty name means that the category has no vehicle steps, and the selector then runs the
  // common steps again.
  return c == TCategoriaVeiculo::Carro || c == TCategoriaVeiculo::Moto ? SequenciaDaCategoriaAtual(c) : "";
}

TEST(ControlaSelecionadorGeracao, TheGenerationNamesTheVehicleSteps) {
  // Both runs read this same text, which does have steps for the category, so a different outcome
  // can only come from the function passed to the selector.
  const std::string arquivo = "[SequenciaComum]\nx=categoria\n[SequenciaUtilitario]\nx=placa\n";
  const std::vector<Passo> passos = {{"categoria", 1, Categoria(TCategoriaVeiculo::Utilitario)}, {"placa", 2}};
  AmbienteFalso atual(arquivo, "", passos);
  TControlaSelecionador(atual, SequenciaDaCategoriaAtual, TEquipamento::eqK7).Executa();
  EXPECT_EQ(atual.perguntados, (std::vector<std::string>{"categoria", "placa"}));

  // The second answer is now for categoria: the older function gives an empty name, the common
  // steps start over, and the 2 ends the run. A selector that found the section by itself would
  // ask placa and fail both the scripted node and the final list.
  AmbienteFalso ambiente(arquivo, "", {{"categoria", 1, Categoria(TCategoriaVeiculo::Utilitario)}, {"categoria", 2}});
  TControlaSelecionador(ambiente, SequenciaCarroMoto, TEquipamento::eqK7).Executa();
  EXPECT_EQ(ambiente.perguntados, (std::vector<std::string>{"categoria", "categoria"}));
}

}  // namespace
}  // namespace fumetra::normframework

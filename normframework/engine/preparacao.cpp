// Preparing a test: the configuration and vehicle answers reloaded, the vehicle selection asked
// through the host's selector, and the release of a finished test's records.
#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "selection/controla_selecionador.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

namespace {

TEstadoSelecao EstadoDe(const TSelVeic& selecao) {
  return {selecao.Tipo(), selecao.TipoTeste(), selecao.ProntoPraTeste(), selecao.DigitarRotacao(),
          selecao.RotacaoPorFaixa()};
}

}  // namespace

// The selection's view of the engine: the host's selector, the configuration and the regulation's
// step files.
class TNormativa::AmbienteSelecao : public TAmbienteSelecao {
 public:
  explicit AmbienteSelecao(TNormativa& engine) : engine_(engine) {}

  int32_t SolicitaSelecionador(const std::string& node) override {
    return engine_.fCallbacks.OnDllSolicitaSelecionador(DirNorma(), node);
  }
  TEstadoSelecao RecarregaConfiguracao() override {
    engine_.RecarregaConfiguracao();
    return EstadoDe(TSelVeic::GI());
  }
  TEstadoSelecao ReleSelecao() override {
    TSelVeic::GI().ReadConf();
    return EstadoDe(TSelVeic::GI());
  }
  void ApagaCombustiveis() override {
    ini::IniFile(paths::Resolve(TSelVeic::GI().FileName())).EraseSection("Combustiveis");
  }
  ini::IniDocument ArquivoPassos(domain::TEquipamento equipamento) override {
    const char* arquivo = equipamento == domain::TEquipamento::eqOpacimetro ? "\\Geral\\NodesOpa.ini" : "\\Geral\\NodesK7.ini";
    return ini::IniFile(paths::Resolve(DirNorma() + arquivo)).ReadDocument();
  }

 private:
  static const std::string& DirNorma() { return config::TConfGeral::GI().Regional().NormaAtual.Diretorio; }
  TNormativa& engine_;
};

void TNormativa::RecarregaConfiguracao() {
  config::TConfGeral& conf = config::TConfGeral::GI();
  conf.ReadConf();
  TSelVeic& selecao = TSelVeic::GI();
  selecao.ReadConf();
  // The answers hold only fuel codes: each becomes the regulation's fuel of that code. A code the
  // regulation does not know is left out, so that no phase meets a fuel without its constants, and
  // kept aside: the test does not start with it (ExecutaTeste).
  config::TCombustiveis combustiveis;
  fCombustiveisDesconhecidos.clear();
  for (const config::TCombustivel& escolhido : selecao.Combustiveis().Items()) {
    if (const config::TCombustivel* configurado = conf.Combustiveis().CodeToCombustivel(escolhido.Codigo)) {
      combustiveis.Add(*configurado);
    } else {
      fCombustiveisDesconhecidos.push_back(escolhido.Codigo);
    }
  }
  combustiveis.Ordena();
  selecao.Combustiveis() = std::move(combustiveis);
}

bool TNormativa::ControlaSelecionador() {
  AmbienteSelecao ambiente(*this);
  TControlaSelecionador selecionador(
      ambiente, [this](TCategoriaVeiculo categoria) { return SequenciaDaCategoria(categoria); },
      config::TConfGeral::GI().Equipamento());
  selecionador.Executa();
  return selecionador.Pronto();
}

bool TNormativa::PreparaTeste() {
  const bool pronto = ControlaSelecionador();
  fCallbacks.OnDllCarregaParams(TSelVeic::GI().TipoTeste());
  return pronto;
}

void TNormativa::LiberaLeituras() {
  fGeral.reset();
  // The averages hold copies tied to the readings' fuels: they go first.
  FMediaGasesEscapamentos.clear();
  while (!fLeiturasOficiais.empty()) fLeiturasOficiais.pop_back();
}

}  // namespace fumetra::normframework

/*
 * Builds an installation copy, lets a test rewrite its files, then plays a scenario against a new
 * engine on a virtual clock. The setters write files or keep a choice for later, so they must come
 * before Executa, which makes the engine, connects the player's callbacks to it and runs it. The
 * installation and the clock last through all runs of one object, while engine, player and banners
 * are replaced by each run whose scenario parses.
 */
#include "ensaio_em_processo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/conf_geral.h"
#include "engine_target.h"
#include "ini/ini_file.h"

namespace fumetra::testing {


// The first result other than tErrNone ends the measurements and is returned, but the photograph
// is still taken, so foto also describes an interrupted procedure.
domain::TResultado ProcedimentoGases(TNormaEnsaio& n, TFoto& foto) {
  n.NovaLeituraOficial();
  domain::TResultado r = n.ExecutaPreTeste();
  for (normframework::TTipoRotacao tipo : {normframework::TTipoRotacao::rMA, normframework::TTipoRotacao::rML}) {
    if (r != domain::TResultado::tErrNone) break;
    const normframework::TLimites& limites = n.LeituraCorrente()->Limites;
    const auto& ensaio = tipo == normframework::TTipoRotacao::rMA ? limites.EnsaioMA() : limites.EnsaioML();
    // A negative time becomes 0 before the cast; -1 would otherwise turn into 4294967295.
    uint32_t tempo = static_cast<uint32_t>(std::max(ensaio.Tempo, 0));
    r = n.ExecutaEnsaio(tipo, tempo, 600000);
  }
  foto = n.Foto();
  return r;
}

// dir_ is declared before raiz_, so the temporary folder exists when CopyStage fills it.
TEnsaioEmProcesso::TEnsaioEmProcesso() : raiz_(CopyStage(dir_)) {
  Instrumento(domain::TEquipamento::eqK7);
  Veiculo();
}

TEnsaioEmProcesso::~TEnsaioEmProcesso() = default;

void TEnsaioEmProcesso::Arquivo(const std::string& relativo, const std::string& conteudo) {
  WriteText(raiz_ + "/" + relativo, conteudo);
}

void TEnsaioEmProcesso::Limites(const std::string& pasta, const std::string& geral, const std::string& tabela) {
  Arquivo("data/Normas/Cendoro/" + pasta + "/Limites_Geral.ini", geral);
  // The file opens inside [Rotinas], so tabela has to start with its own section header or its
  // keys would land there.
  Arquivo("data/Normas/Cendoro/" + pasta + "/Limites_Comb1.ini", "[Rotinas]\nBuscaLimites=BuscaFaixaAno\n" + tabela);
}

void TEnsaioEmProcesso::Veiculo(const std::string& linhasVeiculo, int tipo, int escapamentos) {
  // The extra lines go in before [Teste], which keeps them part of [Veiculo].
  Arquivo("data/personal/SelVeic.ini", "[Veiculo]\nTipo=" + std::to_string(tipo) + "\nAno=2010\nNumEscapamentos=" +
                                           std::to_string(escapamentos) + "\n" +
                                           linhasVeiculo +
                                           "\n[Teste]\nTipo=1\nProntoPraTeste=1\n[Combustiveis]\n0=1\n");
}

void TEnsaioEmProcesso::Instrumento(domain::TEquipamento equipamento) { equipamento_ = equipamento; }

void TEnsaioEmProcesso::Configuracao(const std::string& chave, int32_t valor) {
  const ini::IniFile arquivo(raiz_ + "/data/conf/equipamento.ini");
  for (const char* secao : {"Equipamento_K7", "Equipamento_Opa"}) arquivo.WriteInteger(secao, chave, valor);
}

domain::TResultado TEnsaioEmProcesso::Executa(const std::string& textoCenario,
                                              std::function<domain::TResultado(TNormaEnsaio&)> procedimento) {
  // A scenario that fails to parse returns before anything is replaced, so Norma, Banners and
  // Duracao still show the previous run.
  testhost::TErroCenario erro;
  std::optional<testhost::TCenario> cenario = testhost::LeCenario(textoCenario, erro);
  if (!cenario) {
    ADD_FAILURE() << "scenario line " << erro.Linha << ": " << erro.Texto;
    return domain::TResultado::tErrDesconhecido;
  }
  // Each run is a freshly loaded plug-in: its own engine and a configuration read anew.
  norma_ = fabrica_();
  norma_->Procedimento = std::move(procedimento);
  norma_->SetDirInstalacao(raiz_);
  // The process keeps one configuration; an instrument once read is kept, so set it anew.
  config::TConfGeral::GI().SetEquipamento(equipamento_);
  // A scenario that gives no sample time reads at the bench's pace.
  if (cenario->AmostraMs == 0) cenario->AmostraMs = kAmostraMs;
  reprodutor_ = std::make_unique<testhost::TReprodutor>(std::move(*cenario), raiz_, relogio_);
  banners_.clear();

  domain::TDllCallbacks h = reprodutor_->Handlers();
  // The player's own handler is copied first because the wrapper takes its place; forwarding to it
  // keeps the scripted answer.
  auto banner = h.OnDllMsgOficial;
  h.OnDllMsgOficial = [this, banner](const std::string& texto, int32_t cor, int32_t contador) {
    // inicio_ is read when the banner arrives, by which time it holds this run's start: started at
    // 5000, a banner at 5750 gets Tick 750.
    banners_.push_back({relogio_.TickMs() - inicio_, texto, cor, contador});
    return banner(texto, cor, contador);
  };
  norma_->Callbacks() = h;

  normframework::testing::TAlvoEngine alvo(*norma_);
  inicio_ = relogio_.TickMs();
  const domain::TResultado resultado = reprodutor_->Executa(alvo);
  duracao_ = relogio_.TickMs() - inicio_;
  return resultado;
}

std::vector<std::string> TEnsaioEmProcesso::Chamadas(const std::string& prefixo) const {
  std::vector<std::string> linhas;
  if (!reprodutor_) return linhas;
  for (const testhost::TEntrada& e : reprodutor_->Entradas()) {
    // rfind from position 0 matches only at the start of the text; an empty prefix returns every
    // callback line.
    if (e.tipo == testhost::TEntrada::Tipo::Callback && e.texto.rfind(prefixo, 0) == 0) linhas.push_back(e.texto);
  }
  return linhas;
}

}  // namespace fumetra::testing

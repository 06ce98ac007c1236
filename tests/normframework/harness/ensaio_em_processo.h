#pragma once
// Runs the framework in-process against a scripted host on the virtual clock: a copy of the
// staged installation with the test's own limits, a test regulation whose official branch is the
// procedure the test gives, and the scenario player of the test host answering the callbacks.
// Every reading takes the bench's sample time of virtual time (the scenario's `sample`, 250 ms
// when it gives none), as the station's reads do.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/normativa.h"
#include "scenario.h"
#include "scenario_player.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::testing {

// What a test looks at after a procedure: the frame releases the records when the test ends.
struct TFoto {
  normframework::TGeral Teste;
  normframework::TGeral Leitura;
  bool AprovadoML = true;
  bool AprovadoMA = true;
  bool PurgaCancelada = false;
  int32_t TentativasDiluicao = 0;
};

// A regulation for tests: its official branch runs the procedure it is given.
class TNormaEnsaio : public normframework::TNormativa {
 public:
  std::function<domain::TResultado(TNormaEnsaio&)> Procedimento;

  uint32_t RpmRegistradoML() const { return fRpmRegistradoML; }
  uint32_t RpmRegistradoRC() const { return fRpmRegistradoRC; }
  int32_t TentativasDiluicao() const { return fTentativasDiluicao; }
  const std::vector<std::string>& PreInspecao() const { return fPreInspecao; }
  const std::vector<std::string>& Inspecao() const { return fInspecao; }
  // The exhaust measured next, with its reading at the same position (one fuel).
  void Escapamento(uint32_t escapamento) {
    fEscapAtual = escapamento;
    fLeituraAtual = escapamento;
  }
  TFoto Foto() {
    TFoto foto;
    if (Geral()) foto.Teste = *Geral();
    if (const normframework::TLeituraOficial* l = LeituraCorrente()) {
      foto.Leitura = l->Geral;
      foto.AprovadoML = l->GasesCalculadosML.Aprovado;
      foto.AprovadoMA = l->GasesCalculadosMA.Aprovado;
      foto.PurgaCancelada = l->FPurgaCancelada;
    }
    foto.TentativasDiluicao = fTentativasDiluicao;
    return foto;
  }

 protected:
  domain::TResultado ExecutaOficial() override { return Procedimento ? Procedimento(*this) : domain::TResultado::tErrNone; }
};

// One MsgOficial as the host saw it.
struct TBannerVisto {
  uint64_t Tick = 0;  // virtual ms since the run started
  std::string Texto;
  int32_t Cor = 0;
  int32_t Contador = 0;
};

// The official gas procedure as the harness runs it until the regulation's own exists: the
// reading, the pre-test, then the measurement at the accelerated speed and at idle (each with its
// limits' time). The records are photographed into foto before the frame releases them.
domain::TResultado ProcedimentoGases(TNormaEnsaio& n, TFoto& foto);

// Answers that let the selection end ready and accept every message, form and checklist.
inline constexpr const char* kRespostasPadrao =
    "limit ms 900000\nsample 250\nselect * next Teste.ProntoPraTeste=1\ndefault msg ok\ndefault form next\n"
    "default checklist 1\n";

class TEnsaioEmProcesso {
 public:
  // Sample time of the bench: what one reading costs in virtual time unless the scenario says.
  static constexpr uint32_t kAmostraMs = 250;

  TEnsaioEmProcesso();
  ~TEnsaioEmProcesso();

  // Replaces a file of the installation copy (path relative to its root, '/' separated).
  void Arquivo(const std::string& relativo, const std::string& conteudo);
  // The car limits of the Cendoro folder: [sections] of Limites_Geral.ini and the table section
  // of Limites_Comb1.ini (petrol), both given whole.
  void LimitesCarro(const std::string& geral, const std::string& tabela) { Limites("Carro", geral, tabela); }
  // The same for another category folder of the Cendoro regulation (Moto, Utilitario, ...).
  void Limites(const std::string& pasta, const std::string& geral, const std::string& tabela);
  // The vehicle answers: an official test, ready, one exhaust, petrol; extra [Veiculo] lines.
  // tipo: the vehicle category's ordinal (0 car, 1 motorcycle, 2 diesel).
  void Veiculo(const std::string& linhasVeiculo = "", int tipo = 0, int escapamentos = 1);
  void Instrumento(domain::TEquipamento equipamento);
  // The framework generation of the next runs (the newest unless given): the generation's class
  // template of geracoes/, put over the test regulation.
  template <template <class> class TGeracao>
  void Geracao() {
    fabrica_ = [] { return std::make_unique<TGeracao<TNormaEnsaio>>(); };
  }
  // A timing or allowance of equipamento.ini for both instruments (fLimiteLeiturasInstaveis, ...).
  void Configuracao(const std::string& chave, int32_t valor);

  // Runs IniciaTeste with the scenario text; a scenario that does not parse fails the test.
  domain::TResultado Executa(const std::string& cenario, std::function<domain::TResultado(TNormaEnsaio&)> procedimento);

  TNormaEnsaio& Norma() { return *norma_; }
  testhost::TReprodutor& Reprodutor() { return *reprodutor_; }
  FakeRuntime& Relogio() { return relogio_; }
  const std::string& Instalacao() const { return raiz_; }
  std::string Transcricao() const { return reprodutor_ ? reprodutor_->Transcricao(false) : ""; }
  // The callback lines of the transcript whose text starts with prefixo, in order.
  std::vector<std::string> Chamadas(const std::string& prefixo) const;
  const std::vector<TBannerVisto>& Banners() const { return banners_; }
  // Virtual ms the last run took.
  uint64_t Duracao() const { return duracao_; }

 private:
  TempDir dir_;
  std::string raiz_;
  FakeRuntime relogio_;
  std::unique_ptr<TNormaEnsaio> norma_;
  std::unique_ptr<testhost::TReprodutor> reprodutor_;
  std::vector<TBannerVisto> banners_;
  domain::TEquipamento equipamento_ = domain::TEquipamento::eqK7;
  std::function<std::unique_ptr<TNormaEnsaio>()> fabrica_ = [] { return std::make_unique<TNormaEnsaio>(); };
  uint64_t inicio_ = 0;
  uint64_t duracao_ = 0;
};

}  // namespace fumetra::testing

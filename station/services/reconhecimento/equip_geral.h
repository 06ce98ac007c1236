#pragma once
// Equipment recognition and its hooks: finds out which instrument is connected (the gas analyser
// on a serial port, else the opacimeter through the smokemeter libraries), switches the configured
// instrument when another one is found, turns instrument results into operator messages, shows the
// plug-ins' typed messages and opens an option form for a plug-in. It has no window of its own:
// it talks to the windows through hooks that the window in front sets, and shows messages through
// the installed TExibicaoMensagens. The station's instance is EquipGeral(); tests make their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "domain/enumerations.h"
#include "layout/geometria_janelas.h"
#include "reconhecimento/sondas_equipamento.h"

namespace fumetra::config {
class TConfGeral;
}

namespace fumetra::services::reconhecimento {

using fumetra::domain::T_TipoMsg;
using fumetra::domain::TEquipamento;

// Hooks set by the window in front; each is called only while assigned.
struct TGanchosEquip {
  // Progress of the search: state 0 shows the search window with the percent, 1 updates it, 2
  // closes it.
  std::function<void(int estado, int percentual)> OnProgresso;
  // Simulator mode: the operator picks the instrument to simulate.
  std::function<TEquipamento()> OnDebugEquip;
  // After every recognition: whether an instrument is configured.
  std::function<void(bool configurado)> OnSetEquip;
  // Shows an error number.
  std::function<void(uint32_t numero)> OnErroEquip;
  // The work rectangle in which option windows open.
  std::function<void(TRetangulo& retangulo)> OnGetRect;
  // Lets pending window messages run after a typed message.
  std::function<void()> OnProcessMessages;
};

// An option form to open: the screen `node` of the description, its answers written to
// `respostas`, in the language `idioma`, placed in `retangulo`.
struct TPedidoFormOpcoes {
  std::string node;
  std::string descricao;  // stored path of the XML description
  std::string respostas;  // stored path of the answers INI file
  std::string idioma;     // "PT", "EN" or "ES"
  TRetangulo retangulo;
};
// Opens the form modally (freeing any left open) and returns its modal result.
using TAbreFormOpcoes = std::function<int32_t(const TPedidoFormOpcoes& pedido)>;

class TEquipGeral {
 public:
  TEquipGeral(fumetra::config::TConfGeral& conf, std::unique_ptr<TSondasEquipamento> sondas);

  TGanchosEquip Ganchos;
  bool DebugAtivo = false;         // simulator mode (bin/debug.txt exists)
  TAbreFormOpcoes AbreFormOpcoes;  // the option-screen window of the user interface

  // The recognition; the result is that of the last probe.
  TResultado ReconheceEquipamento();
  // The recognition, unless one is running already (then 0 at once), with the message of its
  // result; closes the search window.
  TResultado BuscaEquipamento();

  void MensagemResultado(TResultado resultado);
  // OnErroEquip, or else the catalogue text of the number shown as an exception's message.
  void MostraErroCodigo(uint32_t numero);
  // A plug-in's message ("<br>" in any case as a line break) by its type; the pressed button.
  uint32_t MostraMsgTipo(const std::string& texto, T_TipoMsg tipo);
  // Opens the option form `node` of the regulation's library_norma.xml (flag set) or of the
  // installation's library.xml, writing its answers to data/personal/<arquivo> (res_frm.ini when
  // empty). 0 when no option window is installed.
  int32_t SolicitaFormOpcoes(const std::string& node, bool libraryNorma, const std::string& arquivoRespostas);

  TEquipamento EquipamentoSimulado() const { return equipamentoSimulado_; }
  // The next recognition in simulator mode asks the operator again which instrument to simulate.
  void EsqueceEquipamentoSimulado() { equipamentoSimulado_ = TEquipamento::eqNil; }
  bool Reconhecendo() const { return reconhecendo_; }

 private:
  void Progresso(int estado, int percentual);
  void Informa(const char* chave);
  void MostraTexto(const std::string& texto, int tipo, uint32_t flags, uint32_t* botao = nullptr);

  fumetra::config::TConfGeral& conf_;
  std::unique_ptr<TSondasEquipamento> sondas_;
  TEquipamento equipamentoSimulado_ = TEquipamento::eqNil;
  bool reconhecendo_ = false;
};

// The station's: TConfGeral::GI() and the driver singletons.
TEquipGeral& EquipGeral();

}  // namespace fumetra::services::reconhecimento

/*
 * Searches for the connected instrument, updates the configuration when it differs, and reports to
 * the operator. BuscaEquipamento is the guarded entry: it runs ReconheceEquipamento, shows the
 * message for its result and closes the search window. The recognition probes through sondas_, or
 * takes the simulated instrument, and only then touches the stored configuration. Texts go through
 * MostraTexto and error numbers through MostraErroCodigo, while hooks that are not assigned are
 * skipped.
 */
#include "reconhecimento/equip_geral.h"

#include "config/conf_geral.h"
#include "fs/folder_ops.h"
#include "log/log.h"
#include "messages/exibicao_mensagens.h"
#include "messages/language_form.h"
#include "paths/path_resolver.h"
#include "text/case_fold.h"

namespace fumetra::services::reconhecimento {

namespace {

constexpr int kMsgErro = 0, kMsgInfo = 1, kMsgConfirmacao = 2;
constexpr uint32_t kFlagsOkCancel = 1;

const TTradutor* TradutorDoIdioma() {
  const TfrmIdioma* idioma = TfrmIdioma::Atual();
  return idioma != nullptr ? &idioma->silTradutor() : nullptr;
}

// Without a language form the key itself is returned, so the operator still sees something.
std::string TextoDe(const char* chave) {
  const TfrmIdioma* idioma = TfrmIdioma::Atual();
  return idioma != nullptr ? idioma->GetMsg(chave) : std::string(chave);
}

// The message key of a recognition: found instrument against the previous one.
const char* ChaveEncontrado(TEquipamento encontrado, TEquipamento anterior) {
  if (encontrado == TEquipamento::eqK7) {
    if (anterior == TEquipamento::eqOpacimetro) return "msgAtualXEncontradoK7";
    if (anterior == TEquipamento::eqNil) return "msgEncontradoK7";
  }
  if (encontrado == TEquipamento::eqOpacimetro) {
    if (anterior == TEquipamento::eqK7) return "msgAtualXEncontradoOpac";
    if (anterior == TEquipamento::eqNil) return "msgEncontradoOpac";
  }
  // Nothing found, or the same instrument as before, needs no message.
  return nullptr;
}

}  // namespace

TEquipGeral::TEquipGeral(fumetra::config::TConfGeral& conf, std::unique_ptr<TSondasEquipamento> sondas)
    : conf_(conf), sondas_(std::move(sondas)) {}

TEquipGeral& EquipGeral() {
  // Built on the first call, so the configuration and the probes are not touched before someone
  // needs the instance.
  static TEquipGeral equipGeral(fumetra::config::TConfGeral::GI(), SondasDaEstacao());
  return equipGeral;
}

void TEquipGeral::Progresso(int estado, int percentual) {
  if (Ganchos.OnProgresso) Ganchos.OnProgresso(estado, percentual);
}

void TEquipGeral::MostraTexto(const std::string& texto, int tipo, uint32_t flags, uint32_t* botao) {
  TExibicaoMensagens* exibicao = ExibicaoMensagens();
  // Without an installed message display nothing is shown and the button counts as 0.
  const uint32_t pressionado = exibicao != nullptr ? exibicao->MostraMensagem(texto, "", tipo, TradutorDoIdioma(), flags) : 0;
  if (botao != nullptr) *botao = pressionado;
}

void TEquipGeral::Informa(const char* chave) { MostraTexto(chave, kMsgInfo, 0); }

// Only states 0 and 1 are reported here; state 2, which closes the search window, comes from
// BuscaEquipamento, so a direct caller has to close it.
TResultado TEquipGeral::ReconheceEquipamento() {
  TResultado resultado = TResultado::tErrNone;
  TEquipamento encontrado = TEquipamento::eqNil;
  TEquipamento anterior = TEquipamento::eqNil;
  sondas_->FinalizaOpacimetro();
  Progresso(0, 10);
  if (DebugAtivo) {
    // The choice is kept between recognitions, so the operator is asked again only after
    // EsqueceEquipamentoSimulado or when the hook returned eqNil.
    if (equipamentoSimulado_ == TEquipamento::eqNil && Ganchos.OnDebugEquip) equipamentoSimulado_ = Ganchos.OnDebugEquip();
    // The simulator answers; what the drivers report does not matter here.
    if (equipamentoSimulado_ == TEquipamento::eqK7 && sondas_->K7Simulado()) sondas_->ConectaK7();
    if (equipamentoSimulado_ == TEquipamento::eqOpacimetro) {
      sondas_->SimulaOpacimetro();
      sondas_->IdentificaOpacimetro();
    }
    encontrado = equipamentoSimulado_;
  } else {
    // Read only in this branch: in simulator mode anterior stays eqNil, so a simulated instrument
    // is announced as newly found, not as a change.
    anterior = conf_.Equipamento();
    if (anterior == TEquipamento::eqOpacimetro) sondas_->FinalizaOpacimetro();
    if (conf_.GetReconhecerEquip(TEquipamento::eqK7)) {
      // A failure here is not final: unless it is tErrConexPort, the opacimeter probe below
      // replaces the result. With the gas analyser disabled, resultado is still tErrNone and the
      // opacimeter is tried too.
      resultado = sondas_->ConectaK7();
      Progresso(1, 40);
      if (resultado == TResultado::tErrNone) {
        sondas_->DesconectaK7();  // the next exchange finds the port anew
        Progresso(1, 80);
        encontrado = TEquipamento::eqK7;
      }
    }
    // A machine without any serial port has no opacimeter either.
    if (conf_.GetReconhecerEquip(TEquipamento::eqOpacimetro) && encontrado == TEquipamento::eqNil &&
        resultado != TResultado::tErrConexPort) {
      Progresso(1, 50);
      resultado = sondas_->IdentificaOpacimetro();
      if (resultado == TResultado::tErrNone) encontrado = TEquipamento::eqOpacimetro;
    }
  }
  Progresso(1, 90);
  Progresso(1, 100);
  if (const char* chave = ChaveEncontrado(encontrado, anterior)) MostraTexto(TextoDe(chave), kMsgInfo, 0);
  // Compares with the configuration rather than with anterior, which is not filled in simulator
  // mode. When nothing is found the configured instrument stays as it was.
  if (encontrado != TEquipamento::eqNil && encontrado != conf_.Equipamento()) {
    // The new instrument is stored, then the previous one's vehicle answers go; what cannot be
    // stored is logged, answers that cannot be removed are logged and said.
    const std::string selVeic = fumetra::paths::Resolve(conf_.IniSelVeic());
    // selVeic was resolved before this call, so it is the path given by the configuration before
    // the switch. A failed store is logged but does not stop the removal.
    if (!conf_.SetEquipamento(encontrado)) {
      TLog::GetInstance().AdicionaLog({"TEquipGeral.ReconheceEquipamento"}, {"não gravado: " + conf_.IniConfOpcoes()});
    }
    if (!fumetra::fs::RemoveFile(selVeic)) {
      TLog::GetInstance().AdicionaLog({"TEquipGeral.ReconheceEquipamento"}, {"não removido: " + selVeic});
      MostraTexto(TextoDe("msgFalhaRemocaoSelVeic") + "\r" + selVeic, kMsgErro, 0);
    }
  }
  // Reports the configuration, not this search: with an instrument configured earlier, the hook
  // gets true even when nothing answered.
  if (Ganchos.OnSetEquip) Ganchos.OnSetEquip(conf_.Equipamento() != TEquipamento::eqNil);
  return resultado;
}

TResultado TEquipGeral::BuscaEquipamento() {
  // A nested call gets tErrNone, the same value as a successful search; Reconhecendo() tells the
  // two apart beforehand.
  if (reconhecendo_) return TResultado::tErrNone;
  reconhecendo_ = true;
  TResultado resultado = TResultado::tErrNone;
  try {
    resultado = ReconheceEquipamento();
    // Shown while reconhecendo_ is still set, so a search requested from within the message is
    // refused.
    MensagemResultado(resultado);
  } catch (...) {
    // Closes the window and clears the flag before passing the exception on; a flag left set would
    // make later searches return at once without probing.
    Progresso(2, 0);
    reconhecendo_ = false;
    throw;
  }
  Progresso(2, 0);
  reconhecendo_ = false;
  return resultado;
}

// Covers instrument results beyond those of a search, such as leak test and auto-zero. Both
// connection failures share one error number, and tErrNone falls to the default and shows nothing.
void TEquipGeral::MensagemResultado(TResultado resultado) {
  switch (resultado) {
    case TResultado::tErrTimeOut: MostraErroCodigo(106); break;
    case TResultado::tErrConexPort:
    case TResultado::tErrConexEcho: MostraErroCodigo(1501); break;
    case TResultado::tNACK: MostraErroCodigo(111); break;
    case TResultado::tResLoopInterr: Informa("msgLoopInterrompido"); break;
    case TResultado::tEstanqAprovado: Informa("msgEstanqueidadeAprovado"); break;
    case TResultado::tEstanqReprovado: Informa("msgEstanqueidadeReprovado"); break;
    case TResultado::tAutoZeroOk: Informa("msgAutoZeroOk"); break;
    case TResultado::tAutoZeroErro: Informa("msgAutoZeroErro"); break;
    case TResultado::tO2Erro: Informa("msgO2Erro"); break;
    case TResultado::tO2Ok: Informa("msgO2Ok"); break;
    default: break;
  }
}

void TEquipGeral::MostraErroCodigo(uint32_t numero) {
  if (Ganchos.OnErroEquip) {
    // The hook takes precedence; with neither a hook nor a message display the error is dropped
    // silently.
    Ganchos.OnErroEquip(numero);
  } else if (TExibicaoMensagens* exibicao = ExibicaoMensagens()) {
    exibicao->MostraExcecao(std::to_string(numero));
  }
}

uint32_t TEquipGeral::MostraMsgTipo(const std::string& texto, T_TipoMsg tipo) {
  const std::string linhas = fumetra::text::ReplaceAllIgnoreCase(texto, "<br>", "\r");
  uint32_t botao = 0;
  switch (tipo) {
    case T_TipoMsg::tMsgAviso: MostraTexto(linhas, kMsgInfo, 0, &botao); break;
    case T_TipoMsg::tMsgErro: MostraTexto(linhas, kMsgErro, 0, &botao); break;
    // Only a confirmation passes the OK/Cancel flags; notices and errors pass 0.
    case T_TipoMsg::tMsgConfirmacao: MostraTexto(linhas, kMsgConfirmacao, kFlagsOkCancel, &botao); break;
  }
  // Runs after the message has returned and before the caller gets the button.
  if (Ganchos.OnProcessMessages) Ganchos.OnProcessMessages();
  return botao;
}

int32_t TEquipGeral::SolicitaFormOpcoes(const std::string& node, bool libraryNorma, const std::string& arquivoRespostas) {
  TPedidoFormOpcoes pedido;
  // Without the hook the rectangle keeps its default value.
  if (Ganchos.OnGetRect) Ganchos.OnGetRect(pedido.retangulo);
  pedido.idioma = conf_.Regional().SiglaIdioma();
  pedido.descricao = libraryNorma ? conf_.Regional().NormaAtual.Diretorio + "\\Geral\\library_norma.xml"
                                  : conf_.DirInstalacao() + "\\data\\conf\\library.xml";
  // Only a file name is expected in arquivoRespostas, since it is appended to the personal data
  // folder.
  pedido.respostas = conf_.DirInstalacao() + "\\data\\personal\\" + (arquivoRespostas.empty() ? "res_frm.ini" : arquivoRespostas);
  pedido.node = node;
  return AbreFormOpcoes ? AbreFormOpcoes(pedido) : 0;
}

}  // namespace fumetra::services::reconhecimento

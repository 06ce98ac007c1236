/*
 * Gives the instrument windows their shared life cycle: translated buttons, a waiting overlay,
 * guarded execution and messages. A derived constructor creates its buttons with NovoBotao and
 * then calls Conclui, which sets captions and layout. Later language changes run Traduz again over
 * the same list of buttons. ExecutaFuncao counts a function as running, and done refuses to close
 * while that count is above zero.
 */
#include "equipamento/janela_funcoes.h"

#include <exception>

#include "messages/exibicao_mensagens.h"
#include "messages/language_form.h"
#include "reconhecimento/equip_geral.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui {

using fumetra::domain::TResultado;

TJanelaFuncoes::TJanelaFuncoes(QWidget* dono, const QString& nome, const services::TCatalogo& textos,
                               QSize tamanhoPainel)
    : TJanelaSecundaria(dono, nome, Opcoes{}), tradutor_(textos) {
  pnlControle().resize(tamanhoPainel);
  pnlAguarde_ = new TSmoothPanel(&pnlControle());
  pnlAguarde_->setObjectName(QStringLiteral("pnlAguarde"));
  pnlAguarde_->hide();
  // The language is set before the handler is registered, so this call cannot run Traduz while the
  // derived window has no buttons yet.
  tradutor_.SetIdioma(services::Dispatcher().Idioma());
  tradutor_.SetOnIdiomaAlterado([this] { Traduz(); });
}

TSmoothButton* TJanelaFuncoes::NovoBotao(QWidget* pai, const char* nome, const QRect& geometria) {
  auto* botao = new TSmoothButton(QString(), pai, QString::fromLatin1(nome));
  botao->setGeometry(geometria);
  // The pointer to the name is kept, not a copy of the text, so it must stay valid as long as the
  // window; string literals do.
  botoes_.emplace_back(botao, nome);
  return botao;
}

void TJanelaFuncoes::Conclui() {
  Traduz();
  AplicaLayout();
  resize(800, 600);
}

void TJanelaFuncoes::Traduz() {
  const QString titulo = QString::fromStdString(services::TraduzTexto(&tradutor_, objectName().toStdString()));
  setWindowTitle(titulo);
  pnlControle().SetCaption(titulo);
  for (const auto& [botao, nome] : botoes_) botao->setText(QString::fromStdString(services::TraduzTexto(&tradutor_, nome)));
  pnlAguarde_->SetCaption(QString::fromStdString(services::TraduzTexto(&tradutor_, "pnlAguarde")));
}

TResultado TJanelaFuncoes::ExecutaFuncao(const std::function<TResultado()>& funcao) {
  pnlAguarde_->setGeometry(pnlControle().rect());
  // Buttons created after the overlay are stacked above it, so it has to be raised to cover them.
  pnlAguarde_->raise();
  pnlAguarde_->show();
  // This is also what the caller gets back when the function throws.
  TResultado resultado = TResultado::tErrDesconhecido;
  std::string falha;
  try {
    // Ends with the try block, so the window can be closed again by the time the message is shown.
    const TExecucao execucao(*this);
    resultado = funcao();
  } catch (const std::exception& e) {
    falha = e.what();
  } catch (...) {
    // Gives an exception without a text something to show, since an empty falha means that nothing
    // was thrown.
    falha = "?";
  }
  pnlAguarde_->hide();
  if (!falha.empty()) {
    if (services::TExibicaoMensagens* exibicao = services::ExibicaoMensagens()) exibicao->MostraExcecao(falha);
    return resultado;
  }
  services::reconhecimento::EquipGeral().MensagemResultado(resultado);
  return resultado;
}

void TJanelaFuncoes::done(int resultado) {
  if (Executando()) return;
  TJanelaSecundaria::done(resultado);
}

uint32_t TJanelaFuncoes::Exibe(std::string_view texto, std::string_view extra, int tipo, uint32_t flags) {
  services::TExibicaoMensagens* exibicao = services::ExibicaoMensagens();
  if (exibicao == nullptr) return 0;
  const services::TfrmIdioma* idioma = services::TfrmIdioma::Atual();
  return exibicao->MostraMensagem(texto, extra, tipo, idioma != nullptr ? &idioma->silTradutor() : nullptr, flags);
}

std::string TJanelaFuncoes::TextoMsg(const char* chave) {
  const services::TfrmIdioma* idioma = services::TfrmIdioma::Atual();
  std::string texto = idioma != nullptr ? idioma->GetMsg(chave) : std::string();
  // A key without a text is shown as the key itself, so the message is not blank.
  return texto.empty() ? std::string(chave) : texto;
}

}  // namespace fumetra::ui

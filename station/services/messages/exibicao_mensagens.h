#pragma once
// How the station's services show something to the operator without a window of their own: the
// user interface installs one TExibicaoMensagens for the process (its message dialog, exception
// display and plain message box); tests install a recording one. With none installed nothing is
// shown.
#include <cstdint>
#include <string_view>

namespace fumetra::services {

class TTradutor;

class TExibicaoMensagens {
 public:
  virtual ~TExibicaoMensagens() = default;
  // The station's message dialog: text (a message key or a plain text) translated by the
  // translator when one is given, kind 0 error, 1 information, 2 confirmation; returns the
  // pressed button (0 when nothing was shown).
  virtual uint32_t MostraMensagem(std::string_view texto, std::string_view extra, int tipo,
                                  const TTradutor* tradutor, uint32_t flags) = 0;
  // A caught exception's message: the catalogue text of that key, else the message itself.
  virtual void MostraExcecao(std::string_view mensagem) = 0;
  // A plain message box with the text as it stands.
  virtual void ShowMessage(std::string_view texto) = 0;
};

// Installs the process's display (not owned); nullptr removes it.
void InstalaExibicaoMensagens(TExibicaoMensagens* exibicao);
// The installed display, or null.
TExibicaoMensagens* ExibicaoMensagens();

}  // namespace fumetra::services

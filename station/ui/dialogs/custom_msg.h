#pragma once
// The station's message dialog: built at run time from message-box flags, with a picture or a
// system icon, the text in large bold type and a row of large touch buttons. It ends only through
// its buttons and returns the pressed button's modal result (TBotaoMsg), or 0 when no dialog was
// shown.
#include <QFont>
#include <QPixmap>
#include <cstdint>
#include <string>

#include "messages/button_captions.h"

namespace fumetra::ui {

// Process-wide settings of every message dialog (set by ConfiguraFontesMsg before each message).
struct TConfigMsg {
  QFont fonteTexto;
  QFont fonteBotao;
  int larguraBotao = 186;
  int alturaBotao = 56;
  QPixmap figura;  // the picture holder: the current message's picture, or none
};
TConfigMsg& ConfigMsg();
void ConfiguraFontesMsg();

// The captions the dialog's buttons use: copied from the language captions the first time a
// dialog is built while they are still empty, then kept for the rest of the run.
const fumetra::services::TLegendasBotoes& LegendasDialogo();

enum class TPosicaoMsg { CentroDesktop, CentroDono };

bool ExisteFormAtivo();

// Loads the picture file into the picture holder (an empty name or a file that does not load
// gives no picture); an empty caption takes the active window's caption; then shows the dialog
// stay-on-top, centred on the desktop.
uint32_t CustomMsg(const std::string& texto, const std::string& titulo, bool silencioso, const std::string& figura,
                   uint32_t flags);

uint32_t CustomMsgDlg(const std::string& texto, const std::string& titulo, bool ficarNoTopo, TPosicaoMsg posicao,
                      bool silencioso, const QPixmap* figura, uint32_t flags);

}  // namespace fumetra::ui

#pragma once
// What the report window asks of the rest of the station: the comment screen, the printer and file
// choices and the opening of an exported file. The defaults are the station's own dialogs; tests
// and the option-screen engine install theirs.
#include <QRect>
#include <QString>
#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace fumetra::ui::relatorio {

// An option screen to open modally: its description file, node, answers file and language, over
// the given bounds.
struct TPedidoTelaOpcoes {
  std::string arquivoXml;
  std::string no;
  std::string arquivoRespostas;
  std::string idioma;
  QRect limites;
};

struct TAcoesRelatorio {
  // True when the operator confirmed the screen. Unset when the window is made: no comments.
  std::function<bool(const TPedidoTelaOpcoes&)> abreTelaOpcoes;
  // True when a printer was chosen (the station's print window by default).
  std::function<bool(QPrinter&, QWidget* dono)> escolheImpressora;
  // The PDF file to export to, empty when cancelled (the station's file window by default, over the
  // station's PDF folder and the removable media, with the suggested name).
  std::function<QString(QWidget* dono, const QString& nomeSugerido)> escolheArquivoPdf;
  // Opens an exported file with the desktop's viewer.
  std::function<void(const QString& arquivo)> abreArquivo;
};

// The process-wide actions, with the default dialogs installed.
TAcoesRelatorio& AcoesRelatorio();

}  // namespace fumetra::ui::relatorio

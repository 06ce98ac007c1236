// The station program: the application and its main window, which carries the whole start-up.
#include <clocale>
#include <exception>

#include <QGuiApplication>
#include <QScreen>

#include "dialogs/exibicao_estacao.h"
#include "idioma/traducoes_qt.h"
#include "layout/estilo_estacao.h"
#include "log/log.h"
#include "principal/aplicacao.h"
#include "principal/frm_principal.h"
#include "runtime/event_loop_pump.h"

int main(int argc, char** argv) {
  fumetra::ui::TAplicacao aplicacao(argc, argv);
  // Qt sets the C locale from the environment; every number the station reads or writes goes
  // through its own functions, and nothing may parse with a locale's decimal separator.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Fumetra Central"));
  QApplication::setApplicationDisplayName(QStringLiteral("Fumetra Central"));
  fumetra::ui::InstalaBombaEventos();
  fumetra::ui::InstalaExibicaoEstacao();
  fumetra::ui::AplicaEstiloEstacao(aplicacao);
  const fumetra::ui::TTraducoesQt traducoesQt;

  fumetra::ui::TfrmPrincipal principal;
  aplicacao.OnException = [&principal](const std::string& mensagem) { principal.ApplicationEvents1Exception(mensagem); };
  // The whole screen, also where no window manager applies the full-screen state.
  if (const QScreen* tela = QGuiApplication::primaryScreen()) principal.setGeometry(tela->geometry());
  principal.showFullScreen();
  try {
    return aplicacao.exec();
  } catch (const std::exception& e) {
    fumetra::services::TLog::GetInstance().AdicionaLog({"Fumetra.Except"}, {e.what()});
    return 1;
  }
}

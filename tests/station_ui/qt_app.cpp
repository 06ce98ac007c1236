/*
 * Builds, once per process, what the window tests share: the QApplication and an installation copy
 * from which the configuration is loaded.
 */
#include "qt_app.h"

#include <QApplication>

#include "config/conf_geral.h"
#include "support/temp_tree.h"

namespace fumetra::testing {

void GaranteAplicacaoQt() {
  if (qApp) return;
  // QApplication keeps references to these arguments, so they must outlive this call.
  static int argc = 1;
  static char nome[] = "station_windows_tests";
  static char* argv[] = {nome, nullptr};
  new QApplication(argc, argv);
}

const std::string& InstalacaoDeTeste() {
  static TempDir pasta;
  static const std::string raiz = [] {
    std::string copia = CopyStage(pasta);
    config::TConfGeral::GI().SetDirInstalacao(copia);
    config::TConfGeral::GI().ReadConf();
    return copia;
  }();
  return raiz;
}

}  // namespace fumetra::testing

#pragma once
// Helpers of the station's widget tests: a fixture with the Qt application and the installation
// copy, and pictures of widgets for a developer to look at.
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <cstdlib>

#include "qt_app.h"

namespace fumetra::testing {

class TesteComJanelas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    GaranteAplicacaoQt();
    InstalacaoDeTeste();
  }
};

// Saves a picture of the widget when FUMETRA_GRAB_DIR names a folder.
inline void Fotografa(QWidget& widget, const char* nome) {
  if (const char* pasta = std::getenv("FUMETRA_GRAB_DIR")) {
    widget.grab().save(QString::fromLocal8Bit(pasta) + "/" + nome + ".png");
  }
}

}  // namespace fumetra::testing

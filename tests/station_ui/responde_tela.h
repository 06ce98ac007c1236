#pragma once
// An operator's answers to option screens in headless tests: for each screen, the buttons to press
// and the texts to type, by object name; the step used is the first whose first control the screen
// holds, and it is used once.
#include <QAbstractButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "options/frm_opcoes.h"

namespace fumetra::testing {

using Acoes = std::vector<std::pair<std::string, std::string>>;

// Answers the screen with its step and presses Enter when it is still open; false when no step
// fits it.
inline bool RespondeTela(ui::TfrmOpcoes& tela, std::vector<Acoes>& passos) {
  for (auto p = passos.begin(); p != passos.end(); ++p) {
    if (!tela.findChild<QWidget*>(QString::fromStdString(p->front().first))) continue;
    tela.setProperty("respondida", true);
    const Acoes acoes = *p;
    passos.erase(p);
    for (const auto& [nome, texto] : acoes) {
      QWidget* alvo = tela.findChild<QWidget*>(QString::fromStdString(nome));
      if (texto.empty()) {
        if (qobject_cast<QAbstractButton*>(alvo)) QTest::mouseClick(alvo, Qt::LeftButton);
      } else {
        QTest::keyClicks(alvo, QString::fromStdString(texto));
      }
    }
    if (tela.isVisible()) QTest::keyClick(&tela, Qt::Key_Return);
    return true;
  }
  return false;
}

// The screen in front waiting for an answer, built and not yet answered; else null.
inline ui::TfrmOpcoes* TelaAResponder(ui::TfrmOpcoes* tela) {
  return tela && tela->isVisible() && tela->Tag() == 1 && !tela->property("respondida").toBool() ? tela : nullptr;
}

}  // namespace fumetra::testing

#pragma once
// Qt's own texts (standard buttons, the context menus of text fields, printing) in the station's
// language: the translation files of Qt from the system (Debian: qt6-translations-l10n) follow
// every language switch of the dispatcher. English needs none; a missing file leaves Qt's English.
#include <QString>
#include <QTranslator>
#include <memory>
#include <string_view>

#include "messages/translator.h"

namespace fumetra::ui {

// The locale name of Qt's translation files for a station language ("pt_BR", "es"), empty for
// English and for names that are no station language.
QString LocaleQt(std::string_view idioma);

class TTraducoesQt {
 public:
  // Installs the current language's translation and follows the dispatcher from then on.
  // pasta: where the files lie (Qt's translations folder by default).
  explicit TTraducoesQt(QString pasta = {});
  ~TTraducoesQt();
  TTraducoesQt(const TTraducoesQt&) = delete;
  TTraducoesQt& operator=(const TTraducoesQt&) = delete;

  // Whether a translation file is installed now.
  bool Instalada() const { return tradutorQt_ != nullptr; }

 private:
  void Carrega();

  QString pasta_;
  std::unique_ptr<QTranslator> tradutorQt_;
  services::TTradutor seguidor_;  // switched with every window, so the files follow
};

}  // namespace fumetra::ui

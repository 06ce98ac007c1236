/*
 * Keeps one Qt translator installed in the application that matches the station's language. A
 * translator object with no texts of its own serves as the listener: its language picks the file,
 * and its change handler calls Carrega again. Each load first removes the previous translation.
 */
#include "idioma/traducoes_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "messages/catalogue.h"

namespace fumetra::ui {
namespace {

const services::TCatalogo& SemTextos() {
  static const services::TCatalogo vazio{};
  return vazio;
}

}  // namespace

QString LocaleQt(std::string_view idioma) {
  switch (services::IndiceIdioma(idioma)) {
    case 0: return QStringLiteral("pt_BR");  // the station's Portuguese is Brazil's
    case 2: return QStringLiteral("es");
    default: return {};
  }
}

TTraducoesQt::TTraducoesQt(QString pasta)
    : pasta_(pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(pasta)),
      seguidor_(SemTextos()) {
  seguidor_.SetOnIdiomaAlterado([this] { Carrega(); });
  Carrega();
}

TTraducoesQt::~TTraducoesQt() {
  if (tradutorQt_) QCoreApplication::removeTranslator(tradutorQt_.get());
}

void TTraducoesQt::Carrega() {
  // Removed before anything can return early, so a switch to English or to a language without a
  // file does not leave the old texts installed.
  if (tradutorQt_) {
    QCoreApplication::removeTranslator(tradutorQt_.get());
    tradutorQt_.reset();
  }
  const QString locale = LocaleQt(seguidor_.Idioma());
  if (locale.isEmpty()) return;
  auto tradutor = std::make_unique<QTranslator>();
  if (!tradutor->load(QStringLiteral("qtbase_") + locale, pasta_)) return;
  QCoreApplication::installTranslator(tradutor.get());
  // Kept only after a successful load, which is what Instalada reports.
  tradutorQt_ = std::move(tradutor);
}

}  // namespace fumetra::ui

/*
 * Holds the run's layout colours, the list of shown secondary windows and the work rectangle.
 * SetRetanguloTrabalho merely stores the rectangle, so RedimensionaForms must follow it to move
 * windows that are already open.
 */
#include "layout/layout.h"

#include <algorithm>

#include "config/conf_geral.h"

namespace fumetra::ui {

namespace {

QRect& RetanguloGlobal() {
  static QRect retangulo;
  return retangulo;
}

}  // namespace

TLayout& TLayout::GI() {
  // The configuration is read before its directory forms the path. The instance is never deleted,
  // so it stays usable until the process ends.
  static TLayout* instancia = [] {
    config::TConfGeral& conf = config::TConfGeral::GI();
    conf.ReadConf();
    return new TLayout(conf.DirInstalacao() + "\\data\\conf\\layout.ini");
  }();
  return *instancia;
}

TLayout::TLayout(std::string arquivo) : arquivo_(std::move(arquivo)) { ReadConf(); }

void TLayout::ReadConf() { cores_ = services::LerLayoutCores(config::TConfGeral::Arquivo(arquivo_)); }

std::string TLayout::TituloCaption() const {
  return cores_.Titulo.Caption(config::TConfGeral::GI().Regional().SiglaIdioma());
}

void TLayout::AddForm(QWidget* janela) {
  if (!janela) return;
  const QString nome = janela->objectName();
  // Destroyed windows go, and so does an entry of the same name: showing a window again adds no
  // duplicate, and a second window with that objectName replaces the first.
  std::erase_if(forms_, [&](const auto& entrada) { return entrada.second.isNull() || entrada.first == nome; });
  forms_.emplace_back(nome, janela);
}

void TLayout::RedimensionaForms() {
  std::erase_if(forms_, [](const auto& entrada) { return entrada.second.isNull(); });
  // A window may close another one while it is refitted: walk a copy of the guarded pointers.
  const auto janelas = forms_;
  for (const auto& [nome, janela] : janelas) {
    if (janela && janela->isVisible()) AjustaAoRetanguloTrabalho(*janela);
  }
}

// The plain pointers are good only while their windows live, so they should not be stored.
std::vector<std::pair<QString, QWidget*>> TLayout::Forms() const {
  std::vector<std::pair<QString, QWidget*>> vivas;
  for (const auto& [nome, janela] : forms_) {
    if (janela) vivas.emplace_back(nome, janela.data());
  }
  return vivas;
}

QRect RetanguloTrabalho() { return RetanguloGlobal(); }
void SetRetanguloTrabalho(const QRect& retangulo) { RetanguloGlobal() = retangulo; }

void AjustaAoRetanguloTrabalho(QWidget& janela) {
  // A default QRect is invalid, so windows keep their own bounds until a work rectangle is set.
  if (RetanguloGlobal().isValid()) janela.setGeometry(RetanguloGlobal());
}

}  // namespace fumetra::ui

#pragma once
// The station's colour layout and window fitting. TLayout::GI() holds the colours of
// data\conf\layout.ini and the list of the windows that have shown; every secondary window is
// fitted to one process-wide work rectangle, which the main window (and, during a test, the test
// window) sets on every resize. After the rectangle changes, RedimensionaForms refits the windows
// that are showing.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "layout/layout_cores.h"

namespace fumetra::ui {

class TLayout {
 public:
  // Created on first use (after the configuration was read) and read from the installation's
  // layout file; lives until exit.
  static TLayout& GI();

  // A layout over a given file (stored or native path), for tests and tools; reads it at once.
  explicit TLayout(std::string arquivo);
  TLayout(const TLayout&) = delete;
  TLayout& operator=(const TLayout&) = delete;

  // Reads every colour and the title anew from the file.
  void ReadConf();

  const services::TTitulo& Titulo() const { return cores_.Titulo; }
  // The title in the configured language.
  std::string TituloCaption() const;
  const services::TColorSmooth& BarraGeral() const { return cores_.BarraGeral; }
  const services::TColorSmooth& Janelas() const { return cores_.Janelas; }
  const services::TColorSmooth& JanelaParam() const { return cores_.JanelaParam; }
  const services::TColorSmooth& BarraJanelas() const { return cores_.BarraJanelas; }
  const services::TPageControl& PageControl() const { return cores_.PageControl; }
  const services::TBotao& BotoesControlePrincipal() const { return cores_.BotoesControlePrincipal; }
  const services::TBotao& BotoesBarra() const { return cores_.BotoesBarra; }
  const services::TBotao& BotoesJanela() const { return cores_.BotoesJanela; }
  const services::TBotao& BotoesAtivacao() const { return cores_.BotoesAtivacao; }

  // Registers a window under its object name; an earlier entry of that name is replaced. A window
  // leaves the list by itself when it is destroyed.
  void AddForm(QWidget* janela);
  // Every registered window that is showing gets the work rectangle as its bounds.
  void RedimensionaForms();
  // The live registered windows in registration order (name, window).
  std::vector<std::pair<QString, QWidget*>> Forms() const;

 private:
  std::string arquivo_;
  services::TLayoutCores cores_;
  std::vector<std::pair<QString, QPointer<QWidget>>> forms_;
};

// The global work rectangle, in screen coordinates (empty until a window sets it).
QRect RetanguloTrabalho();
void SetRetanguloTrabalho(const QRect& retangulo);
// Gives a window the work rectangle as its bounds (a window without a set rectangle keeps its own).
void AjustaAoRetanguloTrabalho(QWidget& janela);

}  // namespace fumetra::ui

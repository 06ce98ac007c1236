#pragma once
// Scenes: every window the station opens, put on the screen in a state an operator meets, in a
// given language, over the main window. The screen check looks at each scene's windows in both
// orientations and the three languages; the screenshot tool takes pictures of them. A scene builds
// its windows, hands them to the inspector while they are shown (from inside the modal loop of a
// modal window) and closes them again.
#include <QRect>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/enumerations.h"

namespace fumetra::telas {

// What a scene shows: the windows to check, the lowest first, and the main window behind them
// (pictured, checked only by the scene that shows the main window itself).
struct TTelaMontada {
  std::vector<QWidget*> janelas;
  QWidget* fundo = nullptr;
  // Windows pictured between the main window and the scene's windows, not checked (a window whose
  // own scene checks it, shown here as the context the operator sees).
  std::vector<QWidget*> contexto;
  std::string rotulo;  // which of a scene's several views this is (an option screen's node), or empty
};

using TInspetor = std::function<void(const TTelaMontada&)>;

struct TContextoCena {
  std::string instalacao;  // the installation copy the station runs on (native path)
  std::string idioma;      // "Português", "English" or "Español"
  QRect tela;              // the screen
  TInspetor inspeciona;
  // Set by the palco while the scene runs: the main window behind the scene's windows.
  QWidget* principal = nullptr;
  // Simulator mode: the simulator window floats over every view of the scene, placed by itself.
  bool comSimulador = false;

  // Hands the windows to the inspector, with the main window (and the context) behind them.
  void Inspeciona(std::vector<QWidget*> janelas, std::string rotulo = {}, std::vector<QWidget*> contexto = {}) const;
  // Configures the instrument, as the recognition would, the main window's caption included.
  void Instrumento(domain::TEquipamento equipamento) const;
};

struct TCena {
  std::string nome;       // also the picture's file name
  std::string descricao;  // one line for the docs and the tool's list
  std::function<void(TContextoCena&)> executa;
};

// Every scene, in the order of the docs.
const std::vector<TCena>& Cenas();
const TCena* CenaDeNome(std::string_view nome);

// The scenes of each part of the station.
std::vector<TCena> CenasPrincipal();
std::vector<TCena> CenasOpcoes();
std::vector<TCena> CenasTeste();
std::vector<TCena> CenasJanelas();

}  // namespace fumetra::telas

namespace fumetra::telas {

// The option screen being shown, once it is built; else null.
QWidget* TelaOpcoesPronta();
// An option screen opened by `abre` (modally), inspected once it is built and cancelled.
void InspecionaTelaOpcoes(const TContextoCena& c, const std::function<void()>& abre, const std::string& rotulo);

}  // namespace fumetra::telas

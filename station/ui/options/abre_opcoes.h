#pragma once
// Opening an option screen the way every caller does: a previous screen still held is freed, a
// new one is fitted to a rectangle, gets the language and its files, is shown modally and freed;
// the modal result is returned (1 next, 4 back, 2 cancel).
#include <QRect>
#include <QWidget>
#include <functional>
#include <string>

#include "reconhecimento/equip_geral.h"
#include "report/acoes_relatorio.h"

namespace fumetra::ui {

class TfrmOpcoes;

// The screen open at the moment (the global frmOpcoes), or null.
TfrmOpcoes* frmOpcoes();

// Creates the screen (owner: dono), places it in the rectangle (the work rectangle when empty),
// sets the language, lets `configura` give it its files, shows it modally and frees it.
int ExecutaTelaOpcoes(QWidget* dono, const QRect& retangulo, const std::string& idioma,
                      const std::function<void(TfrmOpcoes&)>& configura);

// The vehicle selector of a plug-in's request: the regulation folder's SelecionadorK7.xml for the
// gas analyser (else SelecionadorOpa.xml), its combustiveis.ini, the node, the vehicle answers
// file of the configuration, in the configured language.
int AbreSelecionador(QWidget* dono, const std::string& dirNorma, const std::string& node, bool analisadorGases);

// An option form asked by the station's services (TEquipGeral::AbreFormOpcoes).
int32_t AbreFormOpcoes(const services::reconhecimento::TPedidoFormOpcoes& pedido);

// The report's comment screen: true when the operator completed it with Next.
bool AbreTelaOpcoesRelatorio(const relatorio::TPedidoTelaOpcoes& pedido);
// Installs the option screens where other windows ask for them (the report's comment screen);
// the main window calls it once at start-up.
void InstalaTelasOpcoes();

}  // namespace fumetra::ui

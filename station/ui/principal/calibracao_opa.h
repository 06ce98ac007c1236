#pragma once
// The two station screens of library.xml that the main window opens for the instrument services:
// the choice of the instrument to simulate (node modo_debug) and the reference-filter value of an
// opacimeter calibration (node calibracao_opa). Both answer through data/personal/res_frm.ini.
#include <QWidget>
#include <string_view>

#include "domain/enumerations.h"

namespace fumetra::ui {

// The simulated instrument: the screen opens (no owner), then [modo_debug] equip is read (0 none,
// 1 gas analyser, 2 opacimeter; anything else is none).
domain::TEquipamento EquipamentoSimulado(QWidget* dono);

// The reference-filter value: 0 when the operator cancels; otherwise [calibracao_opa] valor.
// Throws std::invalid_argument when the stored text is not a number.
double ValorCalibracaoOpa(QWidget* dono);

// The stored text as a number: every point is read as the decimal comma. Throws
// std::invalid_argument naming the text when it is not a number.
double ConverteValorCalibracao(std::string_view texto);

}  // namespace fumetra::ui

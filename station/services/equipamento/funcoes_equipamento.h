#pragma once
// The rules behind the instrument function windows, without widgets: the purge time's steps, the
// texts of the bench's calibration values, the reading of a typed value, and how an opacimeter
// message is shown.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/enumerations.h"

namespace fumetra::services::equipamento {

// Purge time in whole seconds, moved in steps of 5 between 30 and 250; a value off the 5-second
// grid keeps its remainder.
inline constexpr uint16_t kPassoPurga = 5;
uint16_t TempoPurgaConfigurado(int32_t tempoMs);  // ms → seconds, within 0 … 65535
uint16_t SobeTempoPurga(uint16_t segundos);
uint16_t DesceTempoPurga(uint16_t segundos);

// Calibration values as the calibration window shows them: HC (and the high HC) as whole numbers,
// halves to the even one; CO and CO2 as reals with a decimal comma.
std::string TextoValorInteiro(double valor);
std::string TextoValorReal(double valor);
// A typed calibration value (decimal comma); nothing when it is not a finite number.
std::optional<double> LeValorDigitado(std::string_view texto);

// How the opacimeter window shows a message of the driver.
struct TDialogoMensagem {
  bool mostra = false;
  int tipo = 0;        // the message dialog's kind: 0 error, 1 information, 2 confirmation
  uint32_t flags = 0;  // 1: OK and Cancel
};
TDialogoMensagem DialogoMensagemOpa(fumetra::domain::T_TipoMsg tipo);

}  // namespace fumetra::services::equipamento

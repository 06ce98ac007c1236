/*
 * Applies the limits and conversions behind the instrument windows, each function working on its
 * argument alone. A purge time is first turned from milliseconds into seconds, and the two step
 * functions then take and return seconds.
 */
#include "equipamento/funcoes_equipamento.h"

#include <algorithm>
#include <cmath>

#include "numbers/number_format.h"

namespace fumetra::services::equipamento {
namespace {

constexpr uint16_t kPurgaSobeAte = 245;   // above this Up does nothing
constexpr uint16_t kPurgaDesceDesde = 35;  // below this Down does nothing

}  // namespace

uint16_t TempoPurgaConfigurado(int32_t tempoMs) {
  // Division drops the fraction, so 1999 ms gives 1. Clamping before the cast keeps a negative or
  // huge time from wrapping round in 16 bits.
  return static_cast<uint16_t>(std::clamp<int32_t>(tempoMs / 1000, 0, 65535));
}

uint16_t SobeTempoPurga(uint16_t segundos) {
  // 245 still steps to 250 and 246 stays, so a step up never passes 250.
  return segundos > kPurgaSobeAte ? segundos : static_cast<uint16_t>(segundos + kPassoPurga);
}

uint16_t DesceTempoPurga(uint16_t segundos) {
  // 35 still steps to 30 and 34 stays, so the subtraction cannot go below zero.
  return segundos < kPurgaDesceDesde ? segundos : static_cast<uint16_t>(segundos - kPassoPurga);
}

std::string TextoValorInteiro(double valor) { return numbers::FormatInt(numbers::RoundHalfEven(valor)); }

std::string TextoValorReal(double valor) { return numbers::FormatGeneral(valor); }

std::optional<double> LeValorDigitado(std::string_view texto) {
  const std::optional<double> valor = numbers::ParseReal(texto);
  if (!valor || !std::isfinite(*valor)) return std::nullopt;
  return valor;
}

TDialogoMensagem DialogoMensagemOpa(fumetra::domain::T_TipoMsg tipo) {
  using fumetra::domain::T_TipoMsg;
  switch (tipo) {
    case T_TipoMsg::tMsgAviso: return {true, 1, 0};
    case T_TipoMsg::tMsgErro: return {true, 0, 0};
    case T_TipoMsg::tMsgConfirmacao: return {true, 2, 1};
  }
  // Reached for a value outside the three kinds; mostra is false, so no dialog is asked for.
  return {};
}

}  // namespace fumetra::services::equipamento

/*
 * Computes the idle and cut-off speed windows: JanelaMLAdicional widens a window as it was read,
 * while JanelaMLMin and JanelaMLMax derive the idle window from the limits and the registered
 * speed, with the same two clamping helpers.
 */
#include "rpm/janelas_rotacao.h"

#include <algorithm>
#include <limits>

namespace fumetra::normframework {

uint32_t SubtraiTolerancia(uint32_t valor, uint32_t tolerancia, uint32_t piso) {
  // The comparison comes first because the operands are unsigned: 100 less 300 gives 0, and then
  // the floor applies.
  const uint32_t resultado = valor > tolerancia ? valor - tolerancia : 0;
  return std::max(resultado, piso);
}

uint32_t SomaTolerancia(uint32_t valor, uint32_t tolerancia) {
  // Summed in 64 bits, since a 32-bit sum would wrap before the cap could act.
  const uint64_t soma = uint64_t{valor} + tolerancia;
  return static_cast<uint32_t>(std::min<uint64_t>(soma, std::numeric_limits<uint32_t>::max()));
}

JanelaRotacao JanelaMLAdicional(TTipoToleranciaML tipo, JanelaRotacao lida, uint16_t limInf, uint16_t limSup) {
  if (tipo != TTipoToleranciaML::tolAdicional || lida.Min == 0 || lida.Max >= kRpmAberto) return lida;
  return {SubtraiTolerancia(lida.Min, limInf, 1), SomaTolerancia(lida.Max, limSup)};
}

JanelaRotacao JanelaCorte(uint32_t v, uint32_t mlMin, uint32_t limInf, uint32_t limSup) {
  if (v == 0) return {mlMin, kRpmAberto};
  return {SubtraiTolerancia(v, limInf, 0), SomaTolerancia(v, limSup)};
}

namespace {
// The limits' own window applies: no idle registered, no tolerance, or the additional tolerance
// already applied by the loader to a closed window.
bool UsaJanelaDosLimites(const LimitesML& l, uint32_t registrado, uint16_t tolerancia) {
  // Each bound asks with its own tolerance, so one can keep the limits' value while the other
  // follows the registered speed.
  if (registrado == 0 || tolerancia == 0) return true;
  return l.TipoToleranciaML == TTipoToleranciaML::tolAdicional && l.MLMax != kRpmAberto;
}
}  // namespace

uint32_t JanelaMLMin(const LimitesML& l, uint32_t registrado) {
  if (UsaJanelaDosLimites(l, registrado, l.MLLimInf)) return l.MLMin;
  // With 800 registered, a tolerance of 100 and a lower limit of 750, the result 700 is raised to
  // 750.
  return SubtraiTolerancia(registrado, l.MLLimInf, l.MLMin);
}

uint32_t JanelaMLMax(const LimitesML& l, uint32_t registrado) {
  if (UsaJanelaDosLimites(l, registrado, l.MLLimSup)) return l.MLMax;
  return std::min(l.MLMax, SomaTolerancia(registrado, l.MLLimSup));
}

}  // namespace fumetra::normframework

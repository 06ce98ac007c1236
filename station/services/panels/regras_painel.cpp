/*
 * Decides a panel's decimals, value colour and limit labels from plain values; colour and labels
 * share the rule that an upper limit below the lower one means no upper limit.
 */
#include "panels/regras_painel.h"

#include "numbers/number_format.h"

namespace fumetra::services {

int CasasDecimais(std::string_view formato) {
  const size_t ponto = formato.find('.');
  return ponto == std::string_view::npos ? 0 : static_cast<int>(formato.size() - ponto - 1);
}

uint32_t CorDoValor(double valor, double limiteInf, double limiteSup) {
  if (limiteInf == limiteSup) return kCorBranca;
  // With limits 10 and 0 there is no upper bound: 50 is green and 5 is red.
  if (valor < limiteInf || (limiteInf < limiteSup && valor > limiteSup)) return kCorVermelha;
  return kCorVerde;
}

TextosLimites TextosDosLimites(double limiteInf, double limiteSup) {
  TextosLimites textos;
  textos.visiveis = limiteInf != limiteSup;
  textos.minimo = numbers::FormatGeneral(limiteInf);
  textos.maximo = limiteSup < limiteInf ? "---" : numbers::FormatGeneral(limiteSup);
  return textos;
}

}  // namespace fumetra::services

/*
 * Judges an opacity reading by how closely its latest peaks agree. AvaliaVariacaoOpacidade stores
 * the best window's spread, mean and extremes in the reading, and AvaliaResultadoOpacidade later
 * works from those stored values alone. It therefore has to run after the evaluations, and a
 * negative spread tells it that none took place.
 */
#include "opacity/repetibilidade.h"

#include "numbers/number_format.h"

namespace fumetra::normframework {
namespace {

// Both spreads are already rounded, so comparing them for equality is meaningful: with 0.20 kept
// at mean 1.10, a new 0.20 at mean 1.05 wins.
bool JanelaMelhor(const TLeituraOficial& leitura, double variacao, double media, bool primeira) {
  if (primeira || leitura.VariacaoOpac == kVariacaoNaoAvaliada || variacao < leitura.VariacaoOpac) return true;
  return variacao == leitura.VariacaoOpac && media < leitura.MediaOpac;
}

bool VeredictoPorOpacBy(const TLeituraOficial& leitura) {
  switch (leitura.Limites.EnsaioOpac().OpacBy) {
    case TOpacBy::opacMax: return MaiorOpacOk(leitura);
    case TOpacBy::opacMin: return MenorOpacOk(leitura);
    case TOpacBy::opacMedia: break;
  }
  return MediaOpacOk(leitura);
}

}  // namespace

double MediaOpacidade(const TLeituraOficial& leitura, uint16_t Media) {
  const size_t n = leitura.OpacLida.size();
  if (Media == 0 || n == 0) return 0;
  // With fewer peaks than Media all of them are averaged, and the divisor below follows the real
  // count. Six peaks and Media 4 start at index 2.
  const size_t primeiro = n > Media ? n - Media : 0;
  long double soma = 0;
  for (size_t i = primeiro; i < n; ++i) soma += leitura.OpacLida[i].Valor;
  return numbers::Round2Extended(soma / static_cast<long double>(n - primeiro));
}

bool AvaliaVariacaoOpacidade(TLeituraOficial& leitura, const TEnsaioOpacidade& ensaio, uint16_t Indice) {
  const size_t n = leitura.OpacLida.size();
  if (Indice < ensaio.Descarte || n < ensaio.QtdMedicoesMin) return false;
  // These checks protect the unsigned subtraction below from wrapping. With Media 4, Indice 2 is
  // refused and Indice 5 gives the window 2 to 5.
  if (ensaio.Media == 0 || ensaio.Media > Indice + 1 || Indice >= n) return false;
  const uint16_t inicio = static_cast<uint16_t>(Indice - ensaio.Media + 1);
  const double menor = leitura.GetOpacMinLida(inicio, Indice);
  const double maior = leitura.GetOpacMaxLida(inicio, Indice);
  const double variacao = numbers::Round2(maior - menor);
  const double media = MediaOpacidade(leitura, ensaio.Media);
  // At exactly the minimum number of peaks the window replaces whatever the reading held before.
  if (JanelaMelhor(leitura, variacao, media, n == ensaio.QtdMedicoesMin)) {
    leitura.VariacaoOpac = variacao;
    leitura.MediaOpac = media;
    leitura.MenorValorValido = menor;
    leitura.MaiorValorValido = maior;
  }
  // Negative values are reserved for a reading without an evaluated window.
  if (leitura.VariacaoOpac < 0) leitura.VariacaoOpac = 0;
  return leitura.VariacaoOpac <= ensaio.VariacaoMax;
}

bool MediaOpacOk(const TLeituraOficial& leitura) { return leitura.MediaOpac <= leitura.Limites.OpacMax(); }
bool MaiorOpacOk(const TLeituraOficial& leitura) { return leitura.MaiorValorValido <= leitura.Limites.OpacMax(); }
bool MenorOpacOk(const TLeituraOficial& leitura) { return leitura.MenorValorValido <= leitura.Limites.OpacMax(); }

void AvaliaResultadoOpacidade(TLeituraOficial& leitura, TGeral& teste) {
  TResultadoTeste& resultado = leitura.Geral.Resultado;
  // The order matters: a missing window first, then too large a spread, and only then the peaks
  // against the limit.
  if (leitura.VariacaoOpac < 0) {
    resultado = TResultadoTeste::resSemMedicao;
  } else if (leitura.VariacaoOpac > leitura.Limites.EnsaioOpac().VariacaoMax) {
    resultado = TResultadoTeste::resReprovado;
  } else {
    resultado = VeredictoPorOpacBy(leitura) ? TResultadoTeste::resAprovado : TResultadoTeste::resReprovado;
  }
  if (teste.Resultado == TResultadoTeste::resSemMedicao || teste.Resultado == TResultadoTeste::resAprovado) {
    teste.Resultado = resultado;
  }
}

}  // namespace fumetra::normframework

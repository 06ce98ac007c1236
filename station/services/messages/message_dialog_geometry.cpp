#include "messages/message_dialog_geometry.h"

#include <algorithm>

namespace fumetra::services {

TGeometriaMsg CalculaGeometriaMsg(const TMedidasMsg& m) {
  TGeometriaMsg g;

  // Picture or icon, and where the text starts.
  int textoEsquerda = 18, textoTopo = 18, alturaImagem = 32;
  if (m.imagem) {
    const TTamanho img = *m.imagem;
    TRetanguloMsg r{img.largura / 2 + 2, img.altura / 2 + 2, img.largura, img.altura};
    int recuoTexto = 0;
    if (img.largura <= 16) {
      r.esquerda += 8;
      recuoTexto = 16;
    }
    if (img.altura <= 16) r.topo += 8;
    g.imagem = r;
    textoEsquerda = r.esquerda + img.largura + img.largura / 2 + recuoTexto;
    textoTopo = r.topo;
    alturaImagem = img.altura;
  }

  // The text label: centred on the picture's middle when it is lower than the picture.
  g.texto = {textoEsquerda, textoTopo, m.texto.largura, m.texto.altura};
  if (m.texto.altura < alturaImagem) g.texto.topo = textoTopo + alturaImagem / 2 - m.texto.altura / 2;
  const int textoDireita = g.texto.Direita();

  // Buttons: up to three a row, four as two rows of two; the first row centred under the text.
  const int s = m.alturaNaturalBotao / 2;
  const int n = m.numeroBotoes;
  const int primeiraFila = n == 1 ? 1 : (n == 2 || n == 4) ? 2 : 3;
  const int porFila = n == 4 ? 2 : 3;
  const int espacos = primeiraFila == 1 ? 0 : primeiraFila == 2 ? 1 : 3;
  int esquerda = textoEsquerda;
  if (primeiraFila * m.botao.largura + primeiraFila * s < textoDireita) {
    esquerda = (textoEsquerda + textoDireita - primeiraFila * m.botao.largura - espacos * s) / 2;
  }
  const int topo = g.texto.Base() + s;
  int direita = 0;
  for (int i = 0; i < n; ++i) {
    const int fila = i / porFila, coluna = i % porFila;
    g.botoes.push_back({esquerda + coluna * (m.botao.largura + s), topo + fila * (m.botao.altura + s), m.botao.largura,
                        m.botao.altura});
    direita = std::max(direita, g.botoes.back().Direita());
  }
  if (n >= 3 && n != 4) direita += m.botao.largura + 2 * s;

  g.cliente.largura = std::max(direita, textoDireita + 2 * s);
  g.cliente.altura = (g.botoes.empty() ? g.texto.Base() : g.botoes.back().Base()) + s;
  g.moldura = {3, 3, g.cliente.largura - 6, g.cliente.altura - 6};
  return g;
}

}  // namespace fumetra::services

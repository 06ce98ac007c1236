/*
 * Runs each table row's case twice, once per framework generation, and compares the text it shows
 * with the row's two expectations. Every Mostra call builds its own TEnsaioEmProcesso, so files
 * changed for one generation don't reach the other. Carro, Diesel and Respostas only return
 * functions; they write when Mostra calls them, after its default limits, so a row's files replace
 * the defaults.
 */
#include "diferenca_geracao.h"

namespace fumetra::testing {

std::function<void(TEnsaioEmProcesso&)> Carro(std::vector<std::string> geral, std::vector<std::string> tabela) {
  return [geral, tabela](TEnsaioEmProcesso& e) { e.LimitesCarro(LimitesGeralCarro(geral), TabelaCarro(tabela)); };
}

std::function<void(TEnsaioEmProcesso&)> Diesel(const std::string& geral) {
  return [geral](TEnsaioEmProcesso& e) {
    e.Instrumento(domain::TEquipamento::eqOpacimetro);
    e.Veiculo("DigitarRotacao=1\nMLMin=700\nMLMax=900\nRotCorte=3000\nOpacMax=2,5\n", 2);
    e.Limites("Diesel", geral, "");
  };
}

std::function<void(TEnsaioEmProcesso&)> Respostas(const std::string& selVeic) {
  return [selVeic](TEnsaioEmProcesso& e) { e.Arquivo("data/personal/SelVeic.ini", selVeic); };
}

std::string ComChaves(const normframework::TNormativa& norma, std::string texto,
                      const std::vector<std::string>& chaves) {
  // Keys apply in the order given: a message that contains another key's message must come first,
  // or it no longer matches.
  for (const std::string& chave : chaves) {
    const std::string mensagem = norma.GetMensagem(chave);
    // An empty message is found at every position, so the loop below would insert marks without
    // end.
    if (mensagem.empty()) continue;
    for (size_t p = texto.find(mensagem); p != std::string::npos; p = texto.find(mensagem, p)) {
      const std::string marca = "<" + chave + ">";
      texto.replace(p, mensagem.size(), marca);
      p += marca.size();
    }
  }
  return texto;
}

std::string Mostra(const TDiferenca& d, bool antiga) {
  TEnsaioEmProcesso ensaio;
  ensaio.LimitesCarro(LimitesGeralCarro(), TabelaCarro());
  ensaio.Configuracao("fLimiteLeiturasInstaveis", 0);
  if (d.Prepara) d.Prepara(ensaio);
  if (antiga) d.Geracao(ensaio);
  std::string visto;
  // Caso runs inside the procedure, while the records still exist; Visto runs once Executa has
  // returned.
  const domain::TResultado codigo = ensaio.Executa(kRespostasPadrao + d.Cenario, [&](TNormaEnsaio& n) {
    visto = d.Caso(n);
    return domain::TResultado::tErrNone;
  });
  if (d.Visto) visto += d.Visto(ensaio, codigo);
  return visto;
}

void TTabelaDiferencas::Confere() const {
  const TDiferenca& d = GetParam();
  ASSERT_NE(d.Atual, d.Antiga) << "a row must show a difference";
  EXPECT_EQ(Mostra(d, false), d.Atual) << "newest generation";
  EXPECT_EQ(Mostra(d, true), d.Antiga) << "older generation";
}

std::string NomeDaLinha(const ::testing::TestParamInfo<TDiferenca>& info) { return info.param.Nome; }

}  // namespace fumetra::testing

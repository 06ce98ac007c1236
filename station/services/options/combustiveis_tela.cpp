/*
 * Makes the fuel buttons from sections 1 to 6 of the fuel file. CriaCombustiveis needs the vehicle
 * type from the answers and the fuel file itself, and stops with a notice if either is lacking. It
 * then keeps the sections that have a description in the screen's language and list the vehicle
 * type, and the number kept sets both the button places and the panel height.
 */
#include "options/combustiveis_tela.h"

#include <string>

#include "fs/file_io.h"
#include "ini/ini_file.h"

namespace fumetra::services::opcoes {
namespace {

constexpr int kSecoesCombustivel = 6;
constexpr int kLarguraBotao = 180, kAlturaBotao = 56, kPassoColuna = 190, kPassoLinha = 66;
constexpr int kAlturaUmaLinha = 185, kAlturaDuasLinhas = 250;
// A group title takes the top of the group panel, as over the objects of the other screens.
constexpr int kAlturaTitulo = 30;

// Empty pieces are kept: "1||5" gives "1", "" and "5". Only an empty text gives no codes at all.
std::vector<std::string> SeparaCombinacoes(const std::string& texto) {
  std::vector<std::string> codigos;
  if (texto.empty()) return codigos;
  size_t inicio = 0;
  while (true) {
    const size_t barra = texto.find('|', inicio);
    // After the last bar barra is npos; the huge length that results makes substr take the rest of
    // the text.
    codigos.push_back(texto.substr(inicio, barra - inicio));
    if (barra == std::string::npos) break;
    inicio = barra + 1;
  }
  return codigos;
}

}  // namespace

// The fifth button, n = 4, falls in row 1 and column 1: top 66, left 200.
TGeometria PosicaoCombustivel(int n) {
  return TGeometria{kPassoLinha * (n / 3), 10 + kPassoColuna * (n % 3), kLarguraBotao, kAlturaBotao};
}

void CriaCombustiveis(TTelaDescrita& tela, TGrupos& grupo, const TOrigemTela& origem) {
  const std::string tipoVeiculo = ini::IniFile(origem.IniResp).ReadString("Veiculo", "Tipo", "0");
  if (tipoVeiculo.empty()) {
    tela.Avisos.emplace_back("Tipo de veículo não selecionado");
    return;
  }
  if (!fs::FileExists(origem.IniComb)) {
    tela.Avisos.emplace_back("Arquivo de configuração de combustíveis");
    return;
  }
  const ini::IniDocument combustiveis = ini::IniFile(origem.IniComb).ReadDocument();
  const int abaixoDoTitulo = grupo.Titulo.empty() ? 0 : kAlturaTitulo;
  int feitos = 0;
  for (int secao = 1; secao <= kSecoesCombustivel; ++secao) {
    const std::string nomeSecao = std::to_string(secao);
    const std::string descricao = combustiveis.Value(nomeSecao, "Descricao" + origem.Idioma).value_or("");
    if (descricao.empty()) continue;
    // A substring test, so one TipoVei text can name several types: "123" suits type "2".
    if (combustiveis.Value(nomeSecao, "TipoVei").value_or("").find(tipoVeiculo) == std::string::npos) continue;
    TObj botao;
    botao.Classe = TClasseObj::TCombust;
    botao.Tipo = "btn";
    botao.Nome = "adbOpcoes_01_01_0" + std::to_string(feitos + 1);
    botao.Geometria = PosicaoCombustivel(feitos);
    botao.Geometria.top += abaixoDoTitulo;
    botao.Caption = descricao;
    // Valor keeps the section number while name and place follow feitos. If only sections 1 and 4
    // suit, section 4 becomes the second button with Valor 4, and no gap shows.
    botao.Valor = secao;
    botao.Combinacoes = SeparaCombinacoes(combustiveis.Value(nomeSecao, "Combinacoes").value_or(""));
    grupo.Objs.push_back(std::move(botao));
    ++feitos;
  }
  // Six sections fill at most two rows, so two heights are enough; four buttons under a title give
  // 250 + 30 = 280.
  tela.Altura = (feitos > 3 ? kAlturaDuasLinhas : kAlturaUmaLinha) + abaixoDoTitulo;
}

}  // namespace fumetra::services::opcoes

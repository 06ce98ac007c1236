/*
 * Expands the [expressions] of a layout text in two passes. ExpandeTexto copies the literal text
 * and has Avalia turn each bracketed part into a variable's value, a field's text or a page
 * marker; values lose any marker byte on the way. The markers stay in the text until
 * PreenchePaginas replaces them, since the page count is known only after pagination. Unknown
 * names and malformed fields give an empty string, not an error.
 */
#include "report/layout/expressoes.h"

#include <algorithm>

#include "numbers/number_format.h"
#include "text/case_fold.h"

namespace fumetra::services::relatorio {
namespace {

// Control characters never occur in stored texts (XML cannot carry them), so these markers
// cannot be forged by a value.
constexpr std::string_view kMarcaPagina = "\x01P\x01";
// A hex escape takes in every hex digit that follows it, so the letter inside a marker cannot be
// one of A to F.
constexpr std::string_view kMarcaTotal = "\x01T\x01";

std::string SemMarcas(std::string valor) {
  std::erase(valor, '\x01');
  return valor;
}

// ponto is the index of the dot before the opening quote: 17 in Dados_FastDataSet."placa", which
// leaves "placa" with its quotes as the field part.
std::string ValorCampo(std::string_view expressao, size_t ponto, const TContextoExpressao& contexto) {
  const std::string_view nomeDataSet = expressao.substr(0, ponto);
  std::string_view campo = expressao.substr(ponto + 1);
  // The size is tested because a lone quote would be both front and back.
  if (campo.size() < 2 || campo.front() != '"' || campo.back() != '"') return {};
  campo = campo.substr(1, campo.size() - 2);

  const TDataSetRelatorio* dataSet = contexto.dados.Busca(text::Trim(nomeDataSet));
  if (dataSet == nullptr) return {};
  const std::optional<size_t> linha = contexto.dados.LinhaAtual(*dataSet, contexto.atuais);
  const std::optional<size_t> indice = dataSet->dados.FindField(campo);
  if (!linha || !indice) return {};
  const datapacket::DataPacket& dados = dataSet->dados;
  // Comes before the decimals, so a 0 with textoZero "-" and 2 decimals shows "-" and not "0.00".
  // An optional without a value is not equal to 0.0 and does not show textoZero.
  if (contexto.textoZero && datapacket::IsNumericKind(dados.Fields()[*indice].kind) &&
      dados.Real(*linha, *indice) == 0.0) {
    return std::string(*contexto.textoZero);
  }
  if (contexto.decimais >= 0 && dados.Fields()[*indice].kind == datapacket::FieldKind::Real) {
    if (const std::optional<double> real = dados.Real(*linha, *indice)) {
      return numbers::FormatFixed(*real, contexto.decimais);
    }
  }
  return dados.DisplayText(*linha, *indice);
}

std::string Avalia(std::string_view expressao, const TContextoExpressao& contexto) {
  const std::string nome = text::Trim(expressao);
  if (text::EqualsIgnoreCase(nome, "Page#")) return std::string(kMarcaPagina);
  if (text::EqualsIgnoreCase(nome, "TotalPages#")) return std::string(kMarcaTotal);
  if (const size_t ponto = nome.find(".\""); ponto != std::string::npos) {
    return SemMarcas(ValorCampo(nome, ponto, contexto));
  }
  return SemMarcas(contexto.variaveis.Valor(nome).value_or(""));
}

// The search goes on after each marker found, so valor itself is not searched. marca must not be
// empty, or the loop would find it at the same place without end.
std::string Substitui(std::string_view texto, std::string_view marca, const std::string& valor) {
  std::string saida;
  size_t inicio = 0;
  for (size_t achado; (achado = texto.find(marca, inicio)) != std::string_view::npos; inicio = achado + marca.size()) {
    saida.append(texto.substr(inicio, achado - inicio)).append(valor);
  }
  saida.append(texto.substr(inicio));
  return saida;
}

}  // namespace

std::string ExpandeTexto(std::string_view modelo, const TContextoExpressao& contexto) {
  std::string saida;
  size_t posicao = 0;
  while (posicao < modelo.size()) {
    // With "Placa: [x]!" abre is 7 and fecha 9: "Placa: " is copied, x evaluated, and the copy
    // goes on at 10 with "!". The first "]" closes the expression, so "[a[b]" evaluates "a[b".
    const size_t abre = modelo.find('[', posicao);
    if (abre == std::string_view::npos) break;
    const size_t fecha = modelo.find(']', abre + 1);
    if (fecha == std::string_view::npos) break;
    saida.append(modelo.substr(posicao, abre - posicao));
    saida.append(Avalia(modelo.substr(abre + 1, fecha - abre - 1), contexto));
    posicao = fecha + 1;
  }
  saida.append(modelo.substr(posicao));
  return saida;
}

std::string PreenchePaginas(std::string_view texto, int pagina, int totalPaginas) {
  if (texto.find('\x01') == std::string_view::npos) return std::string(texto);
  return Substitui(Substitui(texto, kMarcaPagina, numbers::FormatInt(pagina)), kMarcaTotal,
                   numbers::FormatInt(totalPaginas));
}

}  // namespace fumetra::services::relatorio

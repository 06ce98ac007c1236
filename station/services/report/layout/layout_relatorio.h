#pragma once
// The station's own report layout: a page in millimetres and a list of bands. Each band holds
// objects placed relative to its top-left corner: texts (with [expressions] bound to the report's
// variables and data sets), lines, rectangles and pictures. A data band repeats once per record of
// its data set and prints its child bands after each record (master and detail).
//
// The layout files are XML (see layout_parser.h for the elements); they carry the names that the
// template folders have always used (modelo_rel_01.fr3 and the continuous-test layouts).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fumetra::services::relatorio {

enum class TAlinhamento { Esquerda, Centro, Direita };

struct TFonte {
  std::string familia = "Liberation Sans";
  double tamanho = 9;  // points
  bool negrito = false;
  bool italico = false;
  bool operator==(const TFonte&) const = default;
};

enum class TTipoObjeto { Texto, Linha, Retangulo, Imagem };

struct TObjeto {
  TTipoObjeto tipo = TTipoObjeto::Texto;
  std::string nome;
  double x = 0, y = 0, largura = 0, altura = 0;  // mm; a line runs from (x, y) to (x + largura, y + altura)
  std::string texto;                             // texts: literal text with [expressions]
  TFonte fonte;
  TAlinhamento alinhamento = TAlinhamento::Esquerda;
  bool borda = false;
  bool cresce = false;  // a text taller than its box grows, moving what lies below it
  int decimais = -1;    // real fields with this many decimals; -1: the general format
  // What a numeric field whose value is 0 shows instead (a limit of 0 is a limit not checked).
  std::optional<std::string> textoZero;
  uint32_t cor = 0x000000;
  std::optional<uint32_t> fundo;
  double espessura = 0.2;  // mm, lines and borders
  std::string arquivo;     // pictures: native path of the picture file
};

enum class TTipoBanda { Titulo, CabecalhoPagina, RodapePagina, Dados, Sumario };

struct TBanda {
  TTipoBanda tipo = TTipoBanda::Dados;
  std::string nome;
  std::string dataset;  // data bands: the report data set it repeats over; empty: printed once
  double altura = 0;    // mm
  std::vector<TObjeto> objetos;
  std::vector<TBanda> filhas;  // data bands: printed after each record
};

struct TLayoutRelatorio {
  double largura = 210, altura = 297;  // mm
  double margemEsq = 10, margemDir = 10, margemSup = 10, margemInf = 10;
  std::vector<std::string> variaveis;  // declared report variables, in file order
  std::vector<TBanda> bandas;

  // The first object of that name in any band, or null.
  TObjeto* Objeto(const std::string& nome);
};

}  // namespace fumetra::services::relatorio

#pragma once
// Reading the station's report layouts. The document:
//
//   <relatorio largura="210" altura="297" margem_esq="10" margem_dir="10" margem_sup="10" margem_inf="10">
//     <variaveis><variavel nome="ofic_nome"/> ...</variaveis>
//     <banda tipo="cabecalho_pagina|titulo|dados|sumario|rodape_pagina" altura="30" [dataset="Geral_FastDataSet"]>
//       <texto x="0" y="0" largura="60" altura="5" [tamanho="9"] [fonte="..."] [negrito="1"] [italico="1"]
//              [alinhamento="esquerda|centro|direita"] [borda="1"] [cresce="1"] [decimais="2"]
//              [texto_zero="—"] [cor="#RRGGBB"] [fundo="#RRGGBB"] [nome="..."]>Placa: [Geral_FastDataSet."placa"]</texto>
//       <linha x="0" y="0" largura="190" altura="0" [espessura="0.3"]/>
//       <retangulo x=".." y=".." largura=".." altura=".." [espessura=".."] [fundo=".."]/>
//       <imagem nome="picLogo" x=".." y=".." largura=".." altura=".."/>
//       <banda ...> child bands of a data band </banda>
//     </banda>
//   </relatorio>
//
// A text with cresce="1" grows to show all of its lines and moves down everything of its band that
// lies wholly below it; texto_zero gives what a numeric field of value 0 shows instead of the
// number. Every text wraps at word boundaries (a word wider than the box is broken anywhere); a
// text that does not grow shows the lines that fit in its box.
//
// Lengths are millimetres written with a decimal point. Anything the station would draw wrongly (an
// unknown element or band type, a number that does not read, a negative size) is refused with the
// element named, rather than drawn half.
#include <stdexcept>
#include <string>
#include <string_view>

#include "report/layout/layout_relatorio.h"

namespace fumetra::services::relatorio {

class TErroLayout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

TLayoutRelatorio ParseLayout(std::string_view xml);
// A stored path is resolved without regard to case. Throws TErroLayout (file name included).
TLayoutRelatorio LeLayout(const std::string& caminho);

}  // namespace fumetra::services::relatorio

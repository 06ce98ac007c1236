#pragma once
// The regulation's parameter-panel file (ParamsK7.ini for the gas analyser, ParamsOpa.ini for the
// opacimeter): which panels exist, in which order, with which titles, formats and formulas, and
// in which kinds of test they show.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/enumerations.h"
#include "domain/norma.h"

namespace fumetra::services {

struct TDefParam {
  std::string Nome;
  bool Oficial = false;
  bool Completo = false;
  bool Simples = false;
  bool Grafico = false;
  bool Visible = true;    // the operator's choice for continuous and simple tests
  std::string Descricao;  // title in the configured language
  std::string Formato;
  std::string Formula;
};

// Reads [geral] qtd panels from [Param1] on (stored path; a missing file or section gives no
// panels or the defaults). A panel without `Nome` takes the previous panel's name. The title is
// "Descricao" followed by the language's two-letter code. A count below 0 reads as none; the count
// is a 16-bit quantity, so larger counts stop at 65535.
std::vector<TDefParam> LeArquivoParams(const std::string& caminho, std::string_view siglaIdioma);

// Official tests show the panels marked `Oficial` whatever the operator chose; continuous and
// simple tests the ones marked for them that the operator keeps visible.
bool ExibeNoTeste(const TDefParam& param, domain::TTipoTeste tipo);

// Writes [geral] qtd := the number of panels and, for each panel i (from 1), [Param i] `Nome` and
// `Visible` (1 or 0), all in one replacement of the file. False when the file could not be written.
bool GravaVisibilidadeParams(const std::string& caminho, const std::vector<std::pair<std::string, bool>>& paineis);

// The parameter file of the configured instrument in the current regulation, or empty when no
// instrument is configured.
std::string CaminhoArquivoParams(const domain::TNorma& norma, domain::TEquipamento equipamento);

}  // namespace fumetra::services

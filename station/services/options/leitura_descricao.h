#pragma once
// Reading one node of an option-screen description (XML) into the screen's panels, groups and
// objects. A description fault (an integer element that is empty or not a number, a missing
// picture, a control name used twice, a missing group) ends the reading where it happened: what
// was read before it stays, and the fault is reported in TTelaDescrita::Falha.
#include <string>

#include "options/tela_opcoes_tipos.h"

namespace fumetra::services::opcoes {

struct TOrigemTela {
  std::string ArquivoXml;  // native path of the description file
  std::string Node;        // the screen node
  std::string Idioma;      // "PT", "EN", "ES" (any two letters select the elements' suffix)
  std::string PathNorma;   // base folder; the fuel screen needs it
  std::string IniComb;     // native path of the fuel file (fuel screen)
  std::string IniResp;     // native path of the answer file (the fuel screen reads the vehicle type)
  std::string DirImagens;  // native folder of the pictures (glyphs)
  int AnoAtual = 0;        // calendar year of the local clock ("ano_atual+1")
};

TTelaDescrita CriaObjetos(const TOrigemTela& origem);

// "ano_atual+1" gives the current year + 1, digits only give that number, other non-empty texts
// give 0; empty is a description fault (nullopt).
std::optional<int> LimiteSuperiorDe(const std::string& texto, int anoAtual);
// Digits only give that number, other non-empty texts give 0; empty is a fault (nullopt).
std::optional<int> LimiteInferiorDe(const std::string& texto);

}  // namespace fumetra::services::opcoes

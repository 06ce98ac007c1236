/*
 * Maps a result value to its log name by using its ordinal as the index into a fixed table.
 */
#include "k7/k7_tipos.h"

#include <array>

namespace fumetra::services::k7 {

std::string_view NomeResultado(fumetra::domain::TResultado resultado) {
  // The order must follow TResultado: position is the only link between a value and its name, so a
  // value inserted in the enumeration needs its name at the same place.
  static constexpr std::array<std::string_view, fumetra::domain::kTResultadoCount> kNomes = {
      "tErrNone",          "tErrTimeOut",     "tErrConexPort",    "tErrConexEcho",        "tErrSelBombIndisp",
      "tResLoopInterr",    "tResEmLoop",      "tResAquecido",     "tAmbWarning",          "tEstanqAprovado",
      "tEstanqReprovado",  "tAutoZeroOk",     "tAutoZeroErro",    "tRecebFrameInvalido",  "tO2Erro",
      "tO2Ok",             "tNACK",           "tBUSY",            "tEquipNotInic",        "tErrHeaters",
      "tErrFans",          "tErrOpac",        "tErrPressAutoZero", "tReprovadoFumacaPreta", "tErrDesconhecido"};
  const size_t ordinal = fumetra::domain::Ord(resultado);
  return ordinal < kNomes.size() ? kNomes[ordinal] : std::string_view("?");
}

}  // namespace fumetra::services::k7

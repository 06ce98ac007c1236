/*
 * Gives each column its field name in the index and its text from a record.
 */
#include "busca/registro_indice.h"

namespace fumetra::services::busca {

std::string_view NomeCampo(TCampoBusca campo) {
  // Indexed by the enum's value, so the names must stay in the order of TCampoBusca, with
  // kQtdCampos matching.
  static constexpr std::array<std::string_view, kQtdCampos> kNomes = {"cod",       "placa", "proprietario",
                                                                       "resultado", "data",  "teste"};
  return kNomes[static_cast<size_t>(campo)];
}

std::string TextoCampo(const TRegistroIndice& registro, TCampoBusca campo) {
  switch (campo) {
    case TCampoBusca::cod: return std::to_string(registro.cod);
    case TCampoBusca::placa: return registro.placa;
    case TCampoBusca::proprietario: return registro.proprietario;
    case TCampoBusca::resultado: return registro.resultado;
    case TCampoBusca::data: return registro.data;
    case TCampoBusca::teste: return registro.teste;
  }
  // Reached only with a value outside the enum.
  return {};
}

}  // namespace fumetra::services::busca

#pragma once
// One record of the results index (indice.xml) as the result search lists it: the six shown
// fields and the hidden integrity code.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fumetra::services::busca {

// The shown columns, in grid order.
enum class TCampoBusca : uint8_t { cod, placa, proprietario, resultado, data, teste };
inline constexpr size_t kQtdCampos = 6;

struct TRegistroIndice {
  int64_t cod = 0;  // a record without a code reads 0, so the "cod > 0" view never lists it
  std::string placa;
  std::string proprietario;
  std::string resultado;
  std::string data;  // the test's date and time as stored: dd/mm/yyyy hh:mm:ss
  std::string teste;
  std::string CK;
};

// The index's field name of a column ("cod", "placa", ...).
std::string_view NomeCampo(TCampoBusca campo);
// The column's text as the grid shows it (the code in decimal).
std::string TextoCampo(const TRegistroIndice& registro, TCampoBusca campo);

}  // namespace fumetra::services::busca

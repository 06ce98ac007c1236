#pragma once
// The result search's own texts in the three languages (captions, column titles, messages) and
// the confirmation of a deletion.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "busca/registro_indice.h"
#include "messages/catalogue.h"

namespace fumetra::services::busca {

const TCatalogo& CatalogoBusca();

// The catalogue keys of the column titles, in grid order.
inline constexpr std::array<std::string_view, kQtdCampos> kChavesTitulos = {
    "titCod", "titPlaca", "titProprietario", "titResultado", "titData", "titTeste"};

// A text of the catalogue with a number in place of its "%s" (the code of the deletion's
// confirmation, the count of the tests listed); a text without "%s" stays as it is.
std::string FormataConfirmacao(std::string_view texto, int64_t cod);

}  // namespace fumetra::services::busca

#pragma once
// A text field with a largest length (a memo's max_length, counted in UTF-16 units as the stored
// fields count it): a change that would pass it keeps the text that was there and takes as much of
// what was typed or pasted as fits, and the operator is told that the field is full.
#include <string>

namespace fumetra::services::opcoes {

struct TTextoLimitado {
  std::u16string Texto;
  size_t Cursor = 0;     // where the kept part of the insertion ends
  bool Cortado = false;  // part of the insertion was left out
};

// The text after a change from anterior to novo in a field of at most maximo units (0: no limit);
// cursor is where the widget's cursor stands in novo after the change (the end of what was typed
// or pasted), which tells apart the unchanged start and end where they could overlap. The changed
// middle of novo is cut to the room left, never between the two halves of a surrogate pair.
TTextoLimitado LimitaTexto(const std::u16string& anterior, const std::u16string& novo, size_t cursor, size_t maximo);

// The notice of a full field in the screen's language ("PT", "EN", "ES"; another code: "PT"), in
// two lines, so that it fits a portrait screen.
std::string AvisoTextoCheio(const std::string& siglaIdioma, size_t maximo);

}  // namespace fumetra::services::opcoes

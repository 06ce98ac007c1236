#pragma once
// Arithmetic over plain numbers, for the computed parameter panels once the panel names in a
// formula have been replaced by values, and the time text of the count-down window.
//
// The evaluator never fails: what it cannot read counts as 0 and ends the evaluation there.
#include <cstdint>
#include <string>
#include <string_view>

namespace fumetra::services {

// expression = term { ("+" | "-") term }
// term       = factor { ("*" | "/") factor }
// factor     = number | "(" expression ")" | "+" factor | "-" factor
// number     = a digit followed by digits and points, read with "." as the decimal separator
//              (the part before a second point counts: 1.2.3 is 1.2).
// Blanks between tokens are skipped. The first character no rule accepts ends the evaluation
// (2+3x4 gives 5, abc gives 0); a division by zero gives 0 for the term so far; a missing closing
// parenthesis is accepted; a number begins with a digit (.5 gives 0); a result that overflows
// to infinity (or is not a number) gives 0.
double CalculaExpressao(std::string_view texto);

// "hh:mm:ss", each part with a leading zero below 10; hours keep all their digits from 100 up.
std::string SegundosToHora(uint32_t segundos);

}  // namespace fumetra::services

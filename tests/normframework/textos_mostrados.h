#pragma once
// The texts a plug-in showed the operator in a scripted run (its Msg and MsgOficial calls), and
// what makes such a text faulty: a raw line-break mark '¤', a line break at either end, or a
// phrase said twice.
#include <string>
#include <string_view>
#include <vector>

namespace fumetra::normframework::testing {

// The texts of the Msg and MsgOficial lines of a transcript, with their escapes undone.
std::vector<std::string> TextosMostrados(const std::string& transcricao);

// What is wrong with a shown text; empty when nothing is.
std::string DefeitoDoTexto(std::string_view texto);

}  // namespace fumetra::normframework::testing

#pragma once
// The line a hold adds under its caller's banner text: the instruction of its speed ("Mantenha a
// rotação acelerada."). The instruction is not added where the caller's text already says it (the
// crankcase decontamination says "… : mantenha a rotação acelerada.", the end of the warm-up holds
// with the idle instruction itself), and a hold with no instruction adds nothing, not even the
// line break.
#include <string>
#include <string_view>

namespace fumetra::normframework {

// What follows the caller's text: empty, or the instruction (after a carriage return when the
// text is not empty). The text says the instruction when it holds it as a whole phrase, ignoring
// letter case and the instruction's own blanks and closing '.' or '!'.
std::string LinhaInstrucaoRetencao(std::string_view texto, std::string_view instrucao);

}  // namespace fumetra::normframework

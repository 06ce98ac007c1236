#pragma once
// The operator's text for limits that cannot be used: the translated message, then what is wrong
// and where (the file, the value, or the speed window), so that the message box and the station's
// log name the file.
#include <functional>
#include <string>
#include <string_view>

#include "limits/falha_limites.h"

namespace fumetra::normframework {

// mensagem: the translated text of a msgs.ini key.
std::string TextoFalhaLimites(const TFalhaLimites& falha, const std::function<std::string(std::string_view)>& mensagem);

}  // namespace fumetra::normframework

#pragma once
// The user and the computer a test ran on, for the information record of its results.
#include <string>
#include <string_view>

namespace fumetra::system {

// The name of the user the process runs as ("" when it has none).
std::string GetNomeUsuario();
// The host name, cut to 15 characters as the result files have always held it.
std::string GetNomeComputador();

// A name cut at its first zero character and to at most max characters (UTF-8 aware).
std::string CortaNome(std::string_view nome, size_t maxCaracteres);

}  // namespace fumetra::system

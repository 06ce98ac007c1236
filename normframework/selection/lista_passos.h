#pragma once
// The step lists of a regulation's NodesK7.ini and NodesOpa.ini: each section is a list of
// name=value lines whose values, in file order, are the option-screen nodes to ask. The names
// before "=" carry no meaning and may repeat, so the lines are read as they stand, not as keys.
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_document.h"

namespace fumetra::normframework {

using TListaPassos = std::vector<std::string>;

// The node names of the section (first section of that name), in file order; empty when the
// section is missing. A line with an empty value stays in the list: the runner skips it.
TListaPassos LeListaPassos(const ini::IniDocument& arquivo, std::string_view secao);

}  // namespace fumetra::normframework

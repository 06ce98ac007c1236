#pragma once
// The station's XML descriptions (option screens, checklists) read with pugixml: the file's
// encoding as declared (Windows-1252 text of the older platform included), values as the texts
// of child elements, a missing element reading as an empty text.
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace fumetra::services::xml {

// Loads the file into the document; on failure returns false with the reason in erro.
bool CarregaArquivo(const std::string& caminho, pugi::xml_document& documento, std::string& erro);

// The child element of that name (exact), or an empty node.
pugi::xml_node Filho(pugi::xml_node pai, std::string_view nome);
// The text of the child element, "" when it is missing.
std::string TextoFilho(pugi::xml_node pai, std::string_view nome);
// The number of element children.
int ContaFilhos(pugi::xml_node pai);

}  // namespace fumetra::services::xml

/*
 * Loads an XML file into a pugixml document and reads it through element children, passing over
 * comments and text nodes. Read and parse failures both come back as false with a message naming
 * the file.
 */
#include "xml/documento_xml.h"

#include "datapacket/xml_encoding.h"
#include "fs/file_io.h"

namespace fumetra::services::xml {

bool CarregaArquivo(const std::string& caminho, pugi::xml_document& documento, std::string& erro) {
  const auto bytes = fs::ReadWholeFile(caminho);
  if (!bytes) {
    erro = "não foi possível ler " + caminho;
    return false;
  }
  pugi::xml_parse_result lido;
  if (datapacket::IsWideXml(*bytes)) {
    lido = documento.load_buffer(bytes->data(), bytes->size(), pugi::parse_default, pugi::encoding_auto);
  } else {
    // The converted text is parsed as UTF-8 whatever encoding its declaration names.
    const std::string utf8 = datapacket::XmlTextToUtf8(*bytes);
    lido = documento.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
  }
  if (!lido) {
    // The offset counts in the parsed buffer, so for converted text it can differ from the
    // position in the file.
    erro = std::string("XML inválido em ") + caminho + " (" + lido.description() + " na posição " +
           std::to_string(lido.offset) + ")";
    return false;
  }
  return true;
}

// Among duplicate names the first in document order wins.
pugi::xml_node Filho(pugi::xml_node pai, std::string_view nome) {
  for (pugi::xml_node filho = pai.first_child(); filho; filho = filho.next_sibling()) {
    if (filho.type() == pugi::node_element && nome == filho.name()) return filho;
  }
  return {};
}

std::string TextoFilho(pugi::xml_node pai, std::string_view nome) { return Filho(pai, nome).child_value(); }

int ContaFilhos(pugi::xml_node pai) {
  int n = 0;
  for (pugi::xml_node filho = pai.first_child(); filho; filho = filho.next_sibling()) {
    if (filho.type() == pugi::node_element) ++n;
  }
  return n;
}

}  // namespace fumetra::services::xml

/*
 * Loads a checklist from XML, writes its ticked items to an answer file, and works out the text
 * and colour of a row. The language suffix picks the captions at load time, and the section name
 * read then decides which section the save replaces. Items load unticked, so the ticks have to be
 * set between the load and the save.
 */
#include "checklist/checklist.h"

#include <stdexcept>

#include "fs/file_io.h"
#include "ini/ini_file.h"
#include "text/text_replacers.h"
#include "xml/documento_xml.h"

namespace fumetra::services::checklist {
namespace {

// Byte offsets where each UTF-8 character ends.
std::vector<size_t> FinsCaracteres(const std::string& texto) {
  std::vector<size_t> fins;
  for (size_t i = 1; i <= texto.size(); ++i) {
    // A byte of the form 10xxxxxx continues a character, so a character ends where the next byte
    // is not one, or where the text ends. "São" has the bytes 53 C3 A3 6F and gives 1, 3, 4.
    if (i == texto.size() || (static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) fins.push_back(i);
  }
  return fins;
}

}  // namespace

std::string SiglaChecklist(std::string_view idioma) {
  if (idioma == "English") return "EN";
  if (idioma == "Espa\u00F1ol") return "ES";
  return "PT";
}

TChecklist CarregaChecklist(const std::string& arquivoXml, const std::string& sigla) {
  if (!fs::FileExists(arquivoXml)) throw std::runtime_error("Arquivo não encontrado:\r" + arquivoXml);
  pugi::xml_document documento;
  std::string erro;
  if (!xml::CarregaArquivo(arquivoXml, documento, erro)) throw std::runtime_error(erro);
  const pugi::xml_node form = xml::Filho(documento.document_element(), "form");
  TChecklist checklist;
  checklist.Secao = xml::TextoFilho(form, "section_resp");
  checklist.Titulo = xml::TextoFilho(form, "caption_" + sigla);
  const pugi::xml_node itens = xml::Filho(form, "itens");
  const int quantos = xml::ContaFilhos(itens);
  checklist.Itens.resize(static_cast<size_t>(quantos));
  for (int k = 1; k <= quantos; ++k) {
    // Items are found by name, not by position, so the file must number them from item_1 without
    // gaps; item_k lands at index k - 1.
    const pugi::xml_node item = xml::Filho(itens, "item_" + std::to_string(k));
    checklist.Itens[static_cast<size_t>(k - 1)].Descricao = xml::TextoFilho(item, "caption_" + sigla);
  }
  return checklist;
}

bool GravaChecklist(const std::string& arquivoResp, const TChecklist& checklist) {
  // A "]" or a line break in the name would end the section header early, so such a name is
  // refused before the file is opened for editing.
  if (checklist.Secao.find_first_of("]\r\n") != std::string::npos) return false;
  return ini::IniFile(arquivoResp).Edit([&](ini::IniDocument& documento) {
    // Without this, saving two items after an earlier save of three would leave the old Item_3
    // behind.
    documento.EraseSection(checklist.Secao);
    int numero = 0;
    for (const TItens& item : checklist.Itens) {
      if (!item.Selecionado) continue;
      // The number advances for ticked items alone: ticking the second and the fifth writes Item_1
      // and Item_2.
      documento.SetValue(checklist.Secao, "Item_" + std::to_string(++numero), TrocaQuebraPorMarca(item.Descricao));
    }
    return true;
  });
}

std::string TextoEncurtado(const std::string& texto, int larguraColuna,
                           const std::function<int(std::string_view)>& mede) {
  const int limite = larguraColuna - 50;
  const std::vector<size_t> fins = FinsCaracteres(texto);
  // Prefix widths never shrink as characters are added: find the first prefix (by character
  // count) that reaches the limit.
  size_t baixo = 0, alto = fins.size();
  // With column width 150 and 10 per character, the limit is 100 and the search stops at 10
  // characters: a text of 12 is cut there and gets " ...".
  while (baixo < alto) {
    const size_t meio = (baixo + alto) / 2;
    const size_t bytes = meio == 0 ? 0 : fins[meio - 1];
    if (mede(std::string_view(texto).substr(0, bytes)) >= limite) {
      alto = meio;
    } else {
      baixo = meio + 1;
    }
  }
  // The search measures prefixes shorter than the whole text, so a text that reaches the limit
  // only with its last character also comes back uncut.
  if (baixo >= fins.size()) return texto;
  return texto.substr(0, baixo == 0 ? 0 : fins[baixo - 1]) + " ...";
}

// The current row is a darker shade of the same state: 32 less per channel when ticked, 51 less
// when not.
TCorRGB CorLinha(bool linhaAtual, bool marcado) {
  if (linhaAtual) return marcado ? TCorRGB{208, 194, 147} : TCorRGB{204, 204, 204};
  return marcado ? TCorRGB{240, 226, 179} : TCorRGB{255, 255, 255};
}

}  // namespace fumetra::services::checklist

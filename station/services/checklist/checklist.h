#pragma once
// An inspection checklist without its window: the list of defects read from a regulation's
// checklist file, the items the operator ticked, the answer section written when the operator
// confirms, and the shortened texts and row colours the list shows.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fumetra::services::checklist {

struct TItens {
  std::string Descricao;
  bool Selecionado = false;
};

struct TChecklist {
  std::string Secao;   // form/section_resp: the answer section
  std::string Titulo;  // form/caption_LL
  std::vector<TItens> Itens;
};

// The suffix of the checklist's texts for the language of the window's captions: "PT", "EN" or
// "ES" for Português, English and Español, "PT" for any other.
std::string SiglaChecklist(std::string_view idioma);

// Reads the checklist file. A missing file throws std::runtime_error with "Arquivo não
// encontrado:" + CR + the path; a file that is not XML throws with the parser's reason. A file
// without form or itens gives an empty list.
TChecklist CarregaChecklist(const std::string& arquivoXml, const std::string& sigla);

// Erases the answer section and writes every ticked item, in list order, as Item_1, Item_2, ...
// with its text (line breaks as the stored-text mark), all in one replacement of the file.
// False when the file could not be written.
bool GravaChecklist(const std::string& arquivoResp, const TChecklist& checklist);

// The text a row shows in a column of that width: the shortest prefix whose measured width
// reaches the column width - 50, followed by " ..."; the whole text when no prefix reaches it.
std::string TextoEncurtado(const std::string& texto, int larguraColuna,
                           const std::function<int(std::string_view)>& mede);

struct TCorRGB {
  int r = 0, g = 0, b = 0;
  bool operator==(const TCorRGB&) const = default;
};
TCorRGB CorLinha(bool linhaAtual, bool marcado);

}  // namespace fumetra::services::checklist

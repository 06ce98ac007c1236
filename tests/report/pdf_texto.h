#pragma once
// What a rendered PDF shows, read back with the poppler tools: its text, and its words with their
// boxes on each page, to find text that was printed over other text or off the page.
#include <string>
#include <vector>

namespace fumetra::testing {

// The command's standard output; "FALHOU: " in front when it did not exit with 0.
std::string Executa(const std::string& comando);

// The whole text of a PDF laid out as on the sheet (pdftotext -layout).
std::string TextoPdf(const std::string& pdf);

struct TPalavraPdf {
  std::string texto;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top-left corner
};

struct TPaginaPdf {
  double largura = 0, altura = 0;  // points
  std::vector<TPalavraPdf> palavras;
};

// Every word of every page with its box (pdftotext -bbox).
std::vector<TPaginaPdf> PalavrasPdf(const std::string& pdf);

// The pairs of words of a page whose boxes cover each other (more than a third of the smaller box
// in both directions: printed over each other, not merely touching), as "a / b" texts.
std::vector<std::string> Sobrepostas(const TPaginaPdf& pagina);

// The words of a page joined without blanks: a text wrapped over several lines is found in it
// with its blanks removed.
std::string SemEspacos(const std::string& texto);
std::string Juntas(const TPaginaPdf& pagina);

}  // namespace fumetra::testing

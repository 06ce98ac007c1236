/*
 * Runs the poppler command-line tools and turns their output into text or into words with boxes.
 * PalavrasPdf supplies the pages that Sobrepostas and Juntas work on; SemEspacos prepares an
 * expected text for a search in what Juntas returns.
 */
#include "pdf_texto.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace fumetra::testing {

std::string Executa(const std::string& comando) {
  std::string saida;
  // When the command cannot be started the result is an empty text, without the "FALHOU: " mark.
  if (FILE* p = popen(comando.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) saida.append(buffer, n);
    if (pclose(p) != 0) saida = "FALHOU: " + saida;
  }
  return saida;
}

// Error messages are merged into the text, so a failed reading tells why.
std::string TextoPdf(const std::string& pdf) { return Executa("pdftotext -layout '" + pdf + "' - 2>&1"); }

std::vector<TPaginaPdf> PalavrasPdf(const std::string& pdf) {
  // Error messages are discarded here, since they would end up inside the markup parsed below.
  const std::string html = Executa("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  pugi::xml_document documento;
  std::vector<TPaginaPdf> paginas;
  // Output that cannot be parsed gives no pages, not an exception.
  if (!documento.load_string(html.c_str())) return paginas;
  for (const pugi::xpath_node& no : documento.select_nodes("//page")) {
    TPaginaPdf pagina;
    pagina.largura = no.node().attribute("width").as_double();
    pagina.altura = no.node().attribute("height").as_double();
    for (const pugi::xml_node& palavra : no.node().children("word")) {
      pagina.palavras.push_back({palavra.text().get(), palavra.attribute("xMin").as_double(),
                                 palavra.attribute("yMin").as_double(), palavra.attribute("xMax").as_double(),
                                 palavra.attribute("yMax").as_double()});
    }
    paginas.push_back(std::move(pagina));
  }
  return paginas;
}

std::vector<std::string> Sobrepostas(const TPaginaPdf& pagina) {
  std::vector<std::string> pares;
  const auto& p = pagina.palavras;
  for (size_t i = 0; i < p.size(); ++i) {
    for (size_t j = i + 1; j < p.size(); ++j) {
      // Length of the shared span, negative when the boxes are apart. Boxes from 10 to 40 and from
      // 35 to 60 share 5 of the smaller width of 25, less than a third, so they do not count as
      // overlapping.
      const double x = std::min(p[i].xMax, p[j].xMax) - std::max(p[i].xMin, p[j].xMin);
      const double y = std::min(p[i].yMax, p[j].yMax) - std::max(p[i].yMin, p[j].yMin);
      const double largura = std::min(p[i].xMax - p[i].xMin, p[j].xMax - p[j].xMin);
      const double altura = std::min(p[i].yMax - p[i].yMin, p[j].yMax - p[j].yMin);
      if (x > largura / 3 && y > altura / 3) pares.push_back(p[i].texto + " / " + p[j].texto);
    }
  }
  return pares;
}

std::string SemEspacos(const std::string& texto) {
  std::string saida;
  for (const char c : texto) {
    // The cast is needed because the bytes of accented UTF-8 letters can be negative as char,
    // which isspace does not accept.
    if (!std::isspace(static_cast<unsigned char>(c))) saida += c;
  }
  return saida;
}

std::string Juntas(const TPaginaPdf& pagina) {
  std::string saida;
  // Keeps the order in which the tool lists the words; a wrapped text is found only while its
  // words follow one another.
  for (const TPalavraPdf& palavra : pagina.palavras) saida += palavra.texto;
  return saida;
}

}  // namespace fumetra::testing

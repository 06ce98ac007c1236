/*
 * Parses the two XML files into plain structures. Each has a Parse function for bytes in memory
 * and a Le function that resolves the path, reads the file and calls it. They differ in
 * strictness: a data set configuration that does not parse throws, while such a translation file
 * gives an empty list.
 */
#include "report/config_rel.h"

#include <pugixml.hpp>

#include "fs/file_io.h"
#include "paths/path_resolver.h"
#include "text/case_fold.h"

namespace fumetra::services::relatorio {
namespace {

// Skips nodes that are not elements and returns a null node when there is none. In pugixml a child
// of a null node is null too, so callers chain child() without testing the root.
pugi::xml_node Raiz(const pugi::xml_document& documento) {
  for (const pugi::xml_node& no : documento.children()) {
    if (no.type() == pugi::node_element) return no;
  }
  return {};
}

std::optional<std::string> LeArquivoConfig(const std::string& arquivo) {
  return fs::ReadWholeFile(paths::Resolve(arquivo));
}

}  // namespace

TConfigRel ParseConfigRel(std::string_view xml) {
  pugi::xml_document documento;
  const pugi::xml_parse_result lido = documento.load_buffer(xml.data(), xml.size());
  if (!lido) throw TErroConfigRel(std::string("XML inválido: ") + lido.description());
  const pugi::xml_node raiz = Raiz(documento);
  const pugi::xml_node path = raiz.child("path");
  // Presence alone is tested: an empty <path/> passes and gives an empty `path`.
  if (!path) throw TErroConfigRel("falta o elemento <path>");

  TConfigRel config;
  config.path = path.text().get();
  for (const pugi::xml_node& entrada : raiz.child("datasets").children()) {
    if (entrada.type() != pugi::node_element) continue;
    const pugi::xml_node file = entrada.child("file"), master = entrada.child("master_source"),
                         masterField = entrada.child("master_field"), index = entrada.child("index_field"),
                         name = entrada.child("name");
    // An element that is present but empty is accepted, as an entry without a master has nothing
    // to put in its field lists.
    if (!file || !master || !masterField || !index || !name) {
      // Records the entry's own tag, since its `name` child may be the one that is missing.
      config.entradasIncompletas.emplace_back(entrada.name());
      continue;
    }
    TEntradaDataSet dataSet{file.text().get(), master.text().get(), masterField.text().get(), index.text().get(),
                            name.text().get()};
    // Leaves later code a single test for "no master", the empty string. Blanks around NULL are
    // tolerated, but any other value is kept untrimmed.
    if (text::EqualsIgnoreCase(text::Trim(dataSet.masterSource), "NULL")) dataSet.masterSource.clear();
    config.dataSets.push_back(std::move(dataSet));
  }
  return config;
}

std::optional<TConfigRel> LeConfigRel(const std::string& arquivo) {
  const std::optional<std::string> bytes = LeArquivoConfig(arquivo);
  if (!bytes) return std::nullopt;
  try {
    return ParseConfigRel(*bytes);
  } catch (const TErroConfigRel& erro) {
    // The parser sees just the bytes, so the file name is put in front here, as in
    // "config_rel.xml: falta o elemento <path>".
    throw TErroConfigRel(paths::FileName(arquivo) + ": " + erro.what());
  }
}

TTraducoes ParseTraducoes(std::string_view xml, std::string_view siglaIdioma) {
  pugi::xml_document documento;
  if (!documento.load_buffer(xml.data(), xml.size())) return {};
  // "EN" gives "desc_en". The element name is then matched exactly, so the file must spell it in
  // lower case.
  const std::string elemento = "desc_" + text::FoldCase(siglaIdioma);
  TTraducoes traducoes;
  for (const pugi::xml_node& variavel : Raiz(documento).child("variaveis").children()) {
    if (variavel.type() != pugi::node_element) continue;
    const pugi::xml_node nome = variavel.child("nome");
    const pugi::xml_node texto = variavel.child(elemento.c_str());
    // An empty translation element is kept and yields an empty text; an absent one, or a blank
    // `nome`, drops the variable.
    if (!nome || !texto || text::Trim(nome.text().get()).empty()) continue;
    traducoes.emplace_back(text::Trim(nome.text().get()), texto.text().get());
  }
  return traducoes;
}

TTraducoes LeTraducoes(const std::string& arquivo, std::string_view siglaIdioma) {
  const std::optional<std::string> bytes = LeArquivoConfig(arquivo);
  if (!bytes) return {};
  return ParseTraducoes(*bytes, siglaIdioma);
}

}  // namespace fumetra::services::relatorio

#pragma once
// What the log learns from its file once, when the file is set, so that every entry afterwards is
// appended without reading the file again: whether the header is already as it would be written,
// the names of the sections the file holds, and whether its last line is complete.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "ini/ini_section_text.h"

namespace fumetra::services {

// True when the file's text is UTF-8 and its first section is the header section holding exactly
// these values, so that writing the header would change nothing.
bool CabecalhoEmDia(std::string_view texto, std::string_view secao, const ini::Pares& valores);

class TSecoesLog {
 public:
  // Reads the section names and the end of the file's text (empty for a missing file).
  void Le(std::string_view texto);
  // True when the file may hold a section of this name (any letter case). Names are kept as
  // hashes: a hash shared by two names answers true and only costs the slower write.
  bool PodeExistir(std::string_view secao) const;
  void Adiciona(std::string_view secao);

  // False when the file's last line has no line end (a write cut short), so that the next text
  // must start on a line of its own.
  bool TerminaEmLinha() const { return terminaEmLinha_; }
  void SetTerminaEmLinha(bool valor) { terminaEmLinha_ = valor; }

 private:
  static uint64_t Chave(std::string_view secao);
  std::unordered_set<uint64_t> chaves_;
  bool terminaEmLinha_ = true;
};

// True for empty text and for text whose last character ends a line.
bool TerminaEmLinha(std::string_view texto);

}  // namespace fumetra::services

/*
 * Scans log text line by line to find out what the next write needs to know. One check decides
 * whether the header must be written; the other scan fills a set of section-name hashes and notes
 * whether the last line is complete. TLog runs both when the file is set, then asks the set before
 * each entry to choose between an append and a rewrite. Sections appended later must be added to
 * the set, or it would stop matching the file.
 */
#include "log/conteudo_log.h"

#include <functional>

#include "ini/ini_document.h"
#include "text/case_fold.h"
#include "text/encoding.h"

namespace fumetra::services {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Calls f with every line of the text (without its line end).
template <typename F>
void ParaCadaLinha(std::string_view texto, F&& f) {
  size_t pos = 0;
  while (pos < texto.size()) {
    size_t fim = texto.find_first_of("\r\n", pos);
    if (fim == std::string_view::npos) fim = texto.size();
    if (!f(texto.substr(pos, fim - pos))) return;
    // A CR LF pair counts as one line end: in "a\r\nb" the end is at 1 and the next line starts at
    // 3. A final line end yields no extra empty line.
    pos = fim + ((fim + 1 < texto.size() && texto[fim] == '\r' && texto[fim + 1] == '\n') ? 2 : 1);
  }
}

// Cheap test before the exact one: a header's first character that is not blank is '['.
bool PodeSerCabecalho(std::string_view linha) {
  const size_t primeiro = linha.find_first_not_of(" \t");
  return primeiro != std::string_view::npos && linha[primeiro] == '[';
}

}  // namespace

bool TerminaEmLinha(std::string_view texto) { return texto.empty() || texto.back() == '\n' || texto.back() == '\r'; }

bool CabecalhoEmDia(std::string_view texto, std::string_view secao, const ini::Pares& valores) {
  if (texto.substr(0, kBom.size()) == kBom) texto.remove_prefix(kBom.size());
  if (!text::IsValidUtf8(texto)) return false;
  // The first section alone: the text up to the second header line.
  size_t fim = texto.size();
  int cabecalhos = 0;
  ParaCadaLinha(texto, [&](std::string_view linha) {
    // The count rises only after both header tests pass, so a line that merely starts with '[' is
    // not counted.
    if (PodeSerCabecalho(linha) && ini::IniDocument::SectionHeader(linha) && ++cabecalhos == 2) {
      // The line is a view into texto, so the pointer difference is its offset.
      fim = static_cast<size_t>(linha.data() - texto.data());
      return false;
    }
    return true;
  });
  const ini::IniDocument primeira(texto.substr(0, fim));
  const auto nomes = primeira.SectionNames();
  if (nomes.empty() || !text::EqualsIgnoreCase(nomes.front(), secao)) return false;
  // Only the given keys are compared; extra keys in the section do not make the header outdated.
  for (const auto& [chave, valor] : valores) {
    if (primeira.Value(secao, chave) != valor) return false;
  }
  return true;
}

// Trimming and case folding make " infgerais " and "InfGerais" share one key. The hashes live in
// memory only, so they need not be stable between runs.
uint64_t TSecoesLog::Chave(std::string_view secao) { return std::hash<std::string>{}(text::FoldCase(text::Trim(secao))); }

void TSecoesLog::Le(std::string_view texto) {
  // Forgets the previous file's sections, so the object can be reused when the log changes file.
  chaves_.clear();
  ParaCadaLinha(texto, [&](std::string_view linha) {
    if (PodeSerCabecalho(linha)) {
      if (const auto nome = ini::IniDocument::SectionHeader(linha)) chaves_.insert(Chave(*nome));
    }
    return true;
  });
  terminaEmLinha_ = services::TerminaEmLinha(texto);
}

bool TSecoesLog::PodeExistir(std::string_view secao) const { return chaves_.count(Chave(secao)) != 0; }

void TSecoesLog::Adiciona(std::string_view secao) { chaves_.insert(Chave(secao)); }

}  // namespace fumetra::services

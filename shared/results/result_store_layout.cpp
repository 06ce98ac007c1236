/*
 * Turns a plate and a moment into the stored folder of a test. Both the folder name and the check
 * on a typed plate pass through one replacement routine, so they measure the same text. The check
 * rejects what the folder name would silently replace or cut.
 */
#include "results/result_store_layout.h"

#include <algorithm>

#include "text/encoding.h"

namespace fumetra::results {
namespace {

std::string Sublinhados(std::string texto, char separador) {
  std::replace(texto.begin(), texto.end(), separador, '_');
  return texto;
}

// C0 controls (NUL and TAB included), DEL and the C1 controls.
bool EhControle(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

// A character the folder name takes as '_'.
bool Substituido(char32_t cp, size_t bytes) {
  const bool byteInvalido = cp == 0xFFFD && bytes != 3;
  return byteInvalido || EhControle(cp) || cp == '/' || cp == '\\' || (cp >= 0xFFFD && cp <= 0xFFFF);
}

// The plate with every replaced character as '_', cut at `limite` bytes.
std::string PastaDaPlaca(std::string_view placa, size_t limite) {
  std::string pasta;
  pasta.reserve(std::min(placa.size(), limite));
  size_t pos = 0;
  while (pos < placa.size()) {
    const size_t inicio = pos;
    const char32_t cp = text::NextCodePoint(placa, pos);
    const std::string_view caractere =
        Substituido(cp, pos - inicio) ? std::string_view("_") : placa.substr(inicio, pos - inicio);
    // A character goes in whole or not at all: with 226 bytes held and a limit of 227, a two-byte
    // character ends the name at 226.
    if (pasta.size() + caractere.size() > limite) break;
    pasta.append(caractere);
  }
  return pasta;
}

}  // namespace

std::string SanitizaPlaca(std::string_view placa) { return PastaDaPlaca(placa, kMaxBytesPlaca); }

std::optional<TPlacaRecusada> PlacaRecusada(std::string_view placa) {
  size_t pos = 0;
  while (pos < placa.size()) {
    const size_t inicio = pos;
    const char32_t cp = text::NextCodePoint(placa, pos);
    // A real U+FFFD takes three bytes in UTF-8, so the length tells it from a decoding failure.
    // The typed one passes here and becomes '_' in the folder name.
    if (EhControle(cp) || (cp == 0xFFFD && pos - inicio != 3)) return TPlacaRecusada::CaracteresInvalidos;
  }
  // Replacement never lengthens a plate, so its own size as limit means no cut, and the full
  // folder name is measured.
  if (PastaDaPlaca(placa, placa.size()).size() > kMaxBytesPlaca) return TPlacaRecusada::LongaDemais;
  return std::nullopt;
}

std::string PastaTesteOficial(std::string_view placa, numbers::DateTime dataHora) {
  return SanitizaPlaca(placa) + "_p\\" + Sublinhados(numbers::FormatDate(dataHora), '/') + "_d\\" +
         Sublinhados(numbers::FormatTime(dataHora), ':') + "_t";
}

std::optional<std::string> PastaDoRegistro(int64_t codigo, std::string_view placa, std::string_view data) {
  // Tested before the date is parsed, so a code 0 record with an unreadable date still gets its
  // folder.
  if (codigo == 0) return std::string(kPastaContinuo);
  const std::optional<numbers::DateTime> dataHora = numbers::ParseDateTimeText(data);
  if (!dataHora) return std::nullopt;
  return PastaTesteOficial(placa, *dataHora);
}

}  // namespace fumetra::results

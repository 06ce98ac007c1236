#include "results/result_store_layout.h"

#include <algorithm>

namespace fumetra::results {
namespace {

std::string Sublinhados(std::string texto, char separador) {
  std::replace(texto.begin(), texto.end(), separador, '_');
  return texto;
}

}  // namespace

std::string SanitizaPlaca(std::string_view placa) {
  std::string pasta(placa);
  for (char& c : pasta) {
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  }
  return pasta;
}

std::string PastaTesteOficial(std::string_view placa, numbers::DateTime dataHora) {
  return SanitizaPlaca(placa) + "_p\\" + Sublinhados(numbers::FormatDate(dataHora), '/') + "_d\\" +
         Sublinhados(numbers::FormatTime(dataHora), ':') + "_t";
}

std::optional<std::string> PastaDoRegistro(int64_t codigo, std::string_view placa, std::string_view data) {
  if (codigo == 0) return std::string(kPastaContinuo);
  const std::optional<numbers::DateTime> dataHora = numbers::ParseDateTimeText(data);
  if (!dataHora) return std::nullopt;
  return PastaTesteOficial(placa, *dataHora);
}

}  // namespace fumetra::results

/*
 * Finds the one stretch where the old and new texts differ, then cuts that stretch to the room the
 * limit leaves, so typing into a full field does not push out what stood after the cursor.
 * LimitaTexto does this on UTF-16 units, and AvisoTextoCheio words the notice for its caller.
 * Neither keeps any state.
 */
#include "options/limite_texto.h"

#include <algorithm>

namespace fumetra::services::opcoes {
namespace {

bool MetadeAlta(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

TTextoLimitado LimitaTexto(const std::u16string& anterior, const std::u16string& novo, size_t cursor, size_t maximo) {
  if (maximo == 0 || novo.size() <= maximo) return {novo, std::min(cursor, novo.size()), false};
  // What the change left as it was: the end after the cursor, and the start before the change.
  const size_t limiteFim = std::min(anterior.size(), novo.size() - std::min(cursor, novo.size()));
  // The end is matched first and stops at the cursor. With "abcd" changed to "abXYcd", cursor 4
  // and maximo 5, fim is 2, inicio is 2 and one unit fits: the result is "abXcd" with the cursor
  // at 3.
  size_t fim = 0;
  while (fim < limiteFim && anterior[anterior.size() - 1 - fim] == novo[novo.size() - 1 - fim]) ++fim;
  size_t inicio = 0;
  while (inicio < anterior.size() - fim && inicio < novo.size() - fim && anterior[inicio] == novo[inicio]) ++inicio;
  // A text that was already too long (a stored one) keeps its start.
  const size_t mantido = std::min(inicio + fim, maximo);
  // Cannot wrap below zero, because mantido is capped at maximo.
  size_t cabe = maximo - mantido;
  const std::u16string inserido = novo.substr(inicio, novo.size() - inicio - fim);
  cabe = std::min(cabe, inserido.size());
  if (cabe > 0 && cabe < inserido.size() && MetadeAlta(inserido[cabe - 1])) --cabe;
  TTextoLimitado r;
  r.Texto = novo.substr(0, inicio) + inserido.substr(0, cabe) + novo.substr(novo.size() - fim);
  if (r.Texto.size() > maximo) r.Texto.resize(maximo);
  // The resize above may itself have split a pair, so a lone first half at the limit is dropped.
  if (!r.Texto.empty() && r.Texto.size() == maximo && MetadeAlta(r.Texto.back())) r.Texto.pop_back();
  r.Cursor = std::min(inicio + cabe, r.Texto.size());
  r.Cortado = true;
  return r;
}

std::string AvisoTextoCheio(const std::string& siglaIdioma, size_t maximo) {
  const std::string n = std::to_string(maximo);
  if (siglaIdioma == "EN") {
    return "The text is full: this field takes up to " + n + " characters.\nWhat went beyond that was left out.";
  }
  if (siglaIdioma == "ES") {
    return "El texto está lleno: este campo acepta hasta " + n + " caracteres.\nLo que pasó de eso no se incluyó.";
  }
  return "O texto está cheio: este campo aceita até " + n + " caracteres.\nO que passou disso não entrou.";
}

}  // namespace fumetra::services::opcoes

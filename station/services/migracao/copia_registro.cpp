/*
 * Copies records between data packets whose field types may differ. TMapaCampos pairs field
 * positions by name once, and Copia then sends each pair through CopiaValor, which picks the
 * conversion from the target field's kind. Unreadable numbers and unmatched fields end in a
 * DataPacketError.
 */
#include "migracao/copia_registro.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "datapacket/value_text.h"
#include "numbers/number_format.h"
#include "text/case_fold.h"

namespace fumetra::services::migracao {
namespace {

using datapacket::DataPacket;
using datapacket::DataPacketError;
using datapacket::FieldKind;

// The file form is tried first; the other number format is read only when that fails.
std::optional<double> LeReal(std::string_view texto) {
  if (auto valor = datapacket::ParseFileReal(texto)) return valor;
  return numbers::ParseReal(texto);
}

std::optional<int64_t> LeInteiro(std::string_view texto) {
  if (auto valor = datapacket::ParseFileInteger(texto)) return valor;
  const std::optional<double> real = LeReal(texto);
  // A real passes as an integer only when it is whole: 12.0 gives 12, 12.5 gives nothing. The
  // 9.0e15 limit stays below 2^53 (about 9.007e15), where a double still holds every whole number
  // exactly, and keeps the cast in range.
  if (real && std::isfinite(*real) && std::trunc(*real) == *real && std::fabs(*real) < 9.0e15) {
    return static_cast<int64_t>(*real);
  }
  return std::nullopt;
}

[[noreturn]] void ValorInvalido(const DataPacket& destino, size_t campo, std::string_view valor) {
  throw DataPacketError("Valor inválido para o campo " + destino.Fields()[campo].name + ": " + std::string(valor));
}

}  // namespace

void CopiaValor(const DataPacket& origem, size_t linhaOrigem, size_t campoOrigem, DataPacket& destino,
                size_t linhaDestino, size_t campoDestino) {
  const std::optional<std::string_view> valor = origem.Value(linhaOrigem, campoOrigem);
  // Handled before any parsing, so null is never reported as an invalid number.
  if (!valor) {
    destino.SetNull(linhaDestino, campoDestino);
    return;
  }
  const FieldKind tipoDestino = destino.Fields()[campoDestino].kind;
  if (datapacket::IsIntegerKind(tipoDestino)) {
    const std::optional<int64_t> inteiro = LeInteiro(*valor);
    if (!inteiro) ValorInvalido(destino, campoDestino, *valor);
    destino.SetInteger(linhaDestino, campoDestino, *inteiro);
  } else if (datapacket::IsNumericKind(tipoDestino)) {
    const std::optional<double> real = LeReal(*valor);
    if (!real) ValorInvalido(destino, campoDestino, *valor);
    destino.SetReal(linhaDestino, campoDestino, *real);
  } else if (datapacket::IsTextKind(origem.Fields()[campoOrigem].kind) || tipoDestino == origem.Fields()[campoOrigem].kind) {
    destino.SetText(linhaDestino, campoDestino, *valor);
  } else {
    // Reached when a source that is not text goes into a non-numeric field of another kind, where
    // the stored form would not suit.
    destino.SetText(linhaDestino, campoDestino, origem.DisplayText(linhaOrigem, campoOrigem));
  }
}

TMapaCampos::TMapaCampos(const DataPacket& origem, const DataPacket& destino, std::vector<std::string> exceto) {
  for (size_t campo = 0; campo < origem.Fields().size(); ++campo) {
    const std::string& nome = origem.Fields()[campo].name;
    const bool excluido = std::any_of(exceto.begin(), exceto.end(), [&](const std::string& e) {
      return text::EqualsIgnoreCase(e, nome);
    });
    // Skipped before the target lookup, so an excluded field may be missing there.
    if (excluido) continue;
    const std::optional<size_t> alvo = destino.FindField(nome);
    if (!alvo) {
      if (campoAusente_.empty()) campoAusente_ = nome;
      continue;
    }
    pares_.emplace_back(campo, *alvo);
  }
}

// The map holds positions, not names, so both packets must have the same field layout as those
// given to the constructor. The missing-field check runs before anything is written, but a value
// that fails to convert leaves the fields copied before it in the target row.
void TMapaCampos::Copia(const DataPacket& origem, size_t linhaOrigem, DataPacket& destino, size_t linhaDestino) const {
  if (!campoAusente_.empty()) throw DataPacketError("Campo não encontrado: " + campoAusente_);
  for (const auto& [campoOrigem, campoDestino] : pares_) {
    CopiaValor(origem, linhaOrigem, campoOrigem, destino, linhaDestino, campoDestino);
  }
}

}  // namespace fumetra::services::migracao

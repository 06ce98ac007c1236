/*
 * Keeps the variables as pairs of folded name and optional value, searched from the front. Declara
 * and Define look a name up through Entrada before adding it, so each name has one entry.
 */
#include "report/layout/variaveis_relatorio.h"

#include <utility>

#include "text/case_fold.h"

namespace fumetra::services::relatorio {

// as_const picks the const search below; without it this method would call itself without end. The
// const can be cast away because this object is not const here.
std::optional<std::string>* TVariaveisRelatorio::Entrada(std::string_view nome) {
  return const_cast<std::optional<std::string>*>(std::as_const(*this).Entrada(nome));
}

const std::optional<std::string>* TVariaveisRelatorio::Entrada(std::string_view nome) const {
  const std::string chave = text::FoldCase(nome);
  for (const auto& [nomeVariavel, valor] : variaveis_) {
    if (nomeVariavel == chave) return &valor;
  }
  return nullptr;
}

void TVariaveisRelatorio::Declara(std::string_view nome) {
  if (Entrada(nome) == nullptr) variaveis_.emplace_back(text::FoldCase(nome), std::nullopt);
}

void TVariaveisRelatorio::Define(std::string_view nome, std::string_view valor) {
  if (std::optional<std::string>* entrada = Entrada(nome)) {
    *entrada = std::string(valor);
  } else {
    variaveis_.emplace_back(text::FoldCase(nome), std::string(valor));
  }
}

bool TVariaveisRelatorio::Existe(std::string_view nome) const { return Entrada(nome) != nullptr; }

// An unknown name and one without a value look the same here; Existe tells them apart.
std::optional<std::string> TVariaveisRelatorio::Valor(std::string_view nome) const {
  const std::optional<std::string>* entrada = Entrada(nome);
  if (entrada == nullptr) return std::nullopt;
  return *entrada;
}

// An empty text set by Define is a value and stays empty. Variables declared after this call are
// not filled.
void TVariaveisRelatorio::PreencheSemValor() {
  for (auto& [nome, valor] : variaveis_) {
    if (!valor) valor = std::string(kSemValor);
  }
}

}  // namespace fumetra::services::relatorio

#pragma once
// The report's variables: declared by the layout, valued by the station (translated labels,
// workshop and instrument data, test details). Names are matched without regard to case. A
// variable's value is plain text: it is shown as it stands and never read as an expression.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fumetra::services::relatorio {

inline constexpr std::string_view kSemValor = "--";

class TVariaveisRelatorio {
 public:
  void Declara(std::string_view nome);  // without a value, unless it has one already
  void Define(std::string_view nome, std::string_view valor);
  bool Existe(std::string_view nome) const;
  // Nothing when unknown or declared without a value.
  std::optional<std::string> Valor(std::string_view nome) const;
  // Every variable without a value gets kSemValor.
  void PreencheSemValor();

 private:
  std::optional<std::string>* Entrada(std::string_view nome);
  const std::optional<std::string>* Entrada(std::string_view nome) const;
  std::vector<std::pair<std::string, std::optional<std::string>>> variaveis_;  // folded name, value
};

}  // namespace fumetra::services::relatorio

#pragma once
// The fuels of the current regulation, as its Geral\Combustiveis.ini lists them.
#include <cstdint>
#include <string>
#include <vector>

namespace fumetra::config {

struct TCombustivel {
  uint16_t Codigo = 0;  // the number of its section
  std::string Descricao;
  double OCV = 0;          // O/C ratio
  double HCV = 0;          // H/C ratio
  double AF_Ideal = 0;     // ideal air/fuel ratio
  double CFator = 0;       // correction factor
  double DivisorDil = 15.0;
  double FatorLambda = 1.0;
  uint16_t Prioridade = 99;
};

// An ordered list of fuels. Positions run from 0; a position outside the list gives no fuel. The
// pointers given out refer to list positions: valid, and pointing at the same fuel, until the list
// is changed (Add, Clear, Ordena).
class TCombustiveis {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  void Clear() { items_.clear(); }
  void Add(TCombustivel combustivel) { items_.push_back(std::move(combustivel)); }

  // The fuel at a position, or null when the position is outside the list.
  const TCombustivel* Comb(int posicao) const;
  const TCombustivel* GetCombustivel(int posicao) const { return Comb(posicao); }
  // The first fuel with the code, or null.
  const TCombustivel* CodeToCombustivel(uint16_t codigo) const;
  // That fuel's description, or "".
  std::string CodeToDescricao(uint16_t codigo) const;

  // One bubble pass, first to last but one: a fuel whose priority is greater than the next one's
  // changes places with it. Not a full sort (3, 2, 1 becomes 2, 1, 3); every plug-in generation
  // orders fuels this same way.
  void Ordena();

  const std::vector<TCombustivel>& Items() const { return items_; }

 private:
  std::vector<TCombustivel> items_;
};

}  // namespace fumetra::config

#pragma once
// A running set of samples of one fuel and their mean. Each inserted sample is copied (the copy
// is stamped with the time of the copy, approved, and given the set's fuel).
#include <cstddef>
#include <deque>

#include "config/combustivel.h"
#include "gases/gases_calculados.h"

namespace fumetra::normframework {

class TGasesCalculadosMedia {
 public:
  TGasesCalculadosMedia() = default;
  explicit TGasesCalculadosMedia(const config::TCombustivel* combustivel) : Combustivel(combustivel) {}

  // Appends a copy of the five gas values with the set's fuel.
  void Insert(const domain::TGases& calculados);
  size_t Count() const { return items_.size(); }
  const TGasesCalculados& Item(size_t index) const { return items_.at(index); }
  void Clear() { items_.clear(); }
  // Drops the item at index (the oldest is 0); an index past the end changes nothing.
  // The moving average drops its oldest sample at every new one: constant time at the front.
  void Delete(size_t index) {
    if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  }

  // A new sample with the set's fuel and the mean of the items: HC and NOx to whole numbers, CO,
  // CO2 and O2 to two decimals; every gas 0 for an empty set.
  TGasesCalculados Calculados() const;

  // The fuel given to every copy and to the mean; not owned.
  const config::TCombustivel* Combustivel = nullptr;

 private:
  std::deque<TGasesCalculados> items_;
};

}  // namespace fumetra::normframework

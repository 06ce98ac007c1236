#pragma once
// The data sets a report is bound to: result files loaded as data packets, each under its name
// ("Geral", "Leituras", ...), optionally a detail of a master data set (rows whose index fields
// equal the master's current row's master fields) and optionally filtered to one test code.
// A layout names a data set by its report name, the data set's name followed by "_FastDataSet".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datapacket/data_packet.h"

namespace fumetra::services::relatorio {

inline constexpr std::string_view kSufixoDataSetRelatorio = "_FastDataSet";

struct TDataSetRelatorio {
  std::string nome;
  datapacket::DataPacket dados;
  std::string arquivo;  // the file it was loaded from
  std::string master;  // the master data set's name; empty: none
  std::vector<std::string> camposMaster;
  std::vector<std::string> camposIndice;
  std::optional<int64_t> filtroCod;  // only rows whose `cod` equals this
};

// The current row of each data set that a band is repeating over, keyed by ChaveDataSet.
using TLinhasAtuais = std::map<std::string, size_t>;

class TDadosRelatorio {
 public:
  // A data set of the same name (any letter case) is replaced.
  void Adiciona(TDataSetRelatorio dataSet);
  void Remove(std::string_view nome);
  // By its name or its report name, without regard to case; null when unknown.
  TDataSetRelatorio* Busca(std::string_view nome);
  const TDataSetRelatorio* Busca(std::string_view nome) const;
  const std::vector<TDataSetRelatorio>& Todos() const { return dataSets_; }

  // The rows the data set shows in this context, in file order: its filter, and for a detail the
  // rows that match its master's current row (the master's first visible row when the master is
  // not being repeated; none when the master shows no row). A master that does not exist links
  // nothing: all rows.
  std::vector<size_t> Linhas(const TDataSetRelatorio& dataSet, const TLinhasAtuais& atuais) const;
  // The row a reference outside of its own band reads: the current one, else the first visible.
  std::optional<size_t> LinhaAtual(const TDataSetRelatorio& dataSet, const TLinhasAtuais& atuais) const;

 private:
  std::vector<size_t> Linhas(const TDataSetRelatorio& dataSet, const TLinhasAtuais& atuais, int profundidade) const;
  std::optional<size_t> LinhaAtual(const TDataSetRelatorio& dataSet, const TLinhasAtuais& atuais,
                                   int profundidade) const;
  std::vector<TDataSetRelatorio> dataSets_;
};

// The key of a data set's current row: its name folded, without the report suffix.
std::string ChaveDataSet(std::string_view nome);

// "a;b" -> {"a", "b"}, blanks trimmed, empty parts dropped.
std::vector<std::string> ListaCampos(std::string_view campos);

}  // namespace fumetra::services::relatorio

/*
 * Holds the report's data sets and works out which rows of each are visible in a given context.
 * Linhas applies the code filter and then the link to the master. The link needs the master's
 * current row, which LinhaAtual supplies, calling Linhas on the master when that one is not being
 * repeated. The two thus recurse up the chain of masters, with a depth count that the public
 * overloads start at 0. Names are compared through ChaveDataSet, so a plain name and a report name
 * reach the same data set.
 */
#include "report/layout/dados_relatorio.h"

#include <algorithm>
#include <utility>

#include "text/case_fold.h"

namespace fumetra::services::relatorio {
namespace {

// Master chains are short; a deeper one can only be a loop in a template.
constexpr int kProfundidadeMaxima = 16;

// A name that is nothing but the suffix is left whole, so it does not become an empty key.
std::string_view SemSufixo(std::string_view nome) {
  if (nome.size() > kSufixoDataSetRelatorio.size()) {
    const std::string_view fim = nome.substr(nome.size() - kSufixoDataSetRelatorio.size());
    if (text::EqualsIgnoreCase(fim, kSufixoDataSetRelatorio)) {
      return nome.substr(0, nome.size() - kSufixoDataSetRelatorio.size());
    }
  }
  return nome;
}

}  // namespace

// "Leituras_FastDataSet" and "LEITURAS" both give "leituras".
std::string ChaveDataSet(std::string_view nome) { return text::FoldCase(SemSufixo(nome)); }

std::vector<std::string> ListaCampos(std::string_view campos) {
  std::vector<std::string> lista;
  size_t inicio = 0;
  // For "a;b" the parts start at 0 and 2, and the next start, 4, is past the size 3 and ends the
  // loop. The search finding no semicolon is capped to the size, so the last part is taken too.
  while (inicio <= campos.size()) {
    const size_t fim = std::min(campos.find(';', inicio), campos.size());
    const std::string parte = text::Trim(campos.substr(inicio, fim - inicio));
    if (!parte.empty()) lista.push_back(parte);
    inicio = fim + 1;
  }
  return lista;
}

void TDadosRelatorio::Adiciona(TDataSetRelatorio dataSet) {
  // Replacing in place keeps the data set's position. Adding or removing may move the elements, so
  // a pointer from Busca must not be kept across either.
  if (TDataSetRelatorio* existente = Busca(dataSet.nome)) {
    *existente = std::move(dataSet);
  } else {
    dataSets_.push_back(std::move(dataSet));
  }
}

void TDadosRelatorio::Remove(std::string_view nome) {
  const std::string chave = ChaveDataSet(nome);
  std::erase_if(dataSets_, [&](const TDataSetRelatorio& d) { return ChaveDataSet(d.nome) == chave; });
}

TDataSetRelatorio* TDadosRelatorio::Busca(std::string_view nome) {
  return const_cast<TDataSetRelatorio*>(std::as_const(*this).Busca(nome));
}

const TDataSetRelatorio* TDadosRelatorio::Busca(std::string_view nome) const {
  const std::string chave = ChaveDataSet(nome);
  for (const TDataSetRelatorio& dataSet : dataSets_) {
    if (ChaveDataSet(dataSet.nome) == chave) return &dataSet;
  }
  return nullptr;
}

std::vector<size_t> TDadosRelatorio::Linhas(const TDataSetRelatorio& dataSet, const TLinhasAtuais& atuais) const {
  return Linhas(dataSet, atuais, 0);
}

std::optional<size_t> TDadosRelatorio::LinhaAtual(const TDataSetRelatorio& dataSet,
                                                  const TLinhasAtuais& atuais) const {
  return LinhaAtual(dataSet, atuais, 0);
}

std::optional<size_t> TDadosRelatorio::LinhaAtual(const TDataSetRelatorio& dataSet, const TLinhasAtuais& atuais,
                                                  int profundidade) const {
  // A row being repeated is taken as it is, without applying the filter or the link again, and it
  // ends the recursion.
  if (const auto atual = atuais.find(ChaveDataSet(dataSet.nome)); atual != atuais.end()) return atual->second;
  const std::vector<size_t> linhas = Linhas(dataSet, atuais, profundidade);
  if (linhas.empty()) return std::nullopt;
  return linhas.front();
}

std::vector<size_t> TDadosRelatorio::Linhas(const TDataSetRelatorio& dataSet, const TLinhasAtuais& atuais,
                                            int profundidade) const {
  const datapacket::DataPacket& dados = dataSet.dados;
  std::vector<size_t> linhas;
  if (dataSet.filtroCod) {
    // A filtered data set whose packet has no `cod` field shows no rows.
    const std::optional<size_t> campoCod = dados.FindField("cod");
    if (campoCod) linhas = dados.RowsWhere(*campoCod, *dataSet.filtroCod);
  } else {
    linhas.resize(dados.RowCount());
    for (size_t i = 0; i < linhas.size(); ++i) linhas[i] = i;
  }

  const TDataSetRelatorio* master = dataSet.master.empty() ? nullptr : Busca(dataSet.master);
  // A data set that names itself as master is treated as having none.
  if (master == nullptr || master == &dataSet) return linhas;
  // In a loop of masters with no current row, the count reaches the limit and the empty result
  // passes back down, so the data set asked for shows no rows.
  if (profundidade >= kProfundidadeMaxima) return {};
  const std::optional<size_t> linhaMaster = LinhaAtual(*master, atuais, profundidade + 1);
  if (!linhaMaster) return {};

  // Extra fields on the longer side are ignored. With no pairs at all, the rows stay as they are
  // once the master has a row.
  const size_t pares = std::min(dataSet.camposMaster.size(), dataSet.camposIndice.size());
  for (size_t i = 0; i < pares; ++i) {
    const std::optional<size_t> campoMaster = master->dados.FindField(dataSet.camposMaster[i]);
    const std::optional<size_t> campoIndice = dados.FindField(dataSet.camposIndice[i]);
    if (!campoMaster || !campoIndice) return {};
    const std::optional<std::string_view> valor = master->dados.Value(*linhaMaster, *campoMaster);
    // A null master field matches no detail row, not even one whose own field is null.
    if (!valor) return {};
    // Each pair narrows the rows further: {0,1,2,3} against {1,2,3} and then {0,2} leaves {2}. The
    // binary search relies on RowsWhere giving rows in ascending order.
    const std::vector<size_t> iguais = dados.RowsWhere(*campoIndice, *valor);
    std::erase_if(linhas, [&](size_t linha) { return !std::binary_search(iguais.begin(), iguais.end(), linha); });
  }
  return linhas;
}

}  // namespace fumetra::services::relatorio

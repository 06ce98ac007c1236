#pragma once
// Binding a report to a test's result files as its config_rel.xml lists them.
#include <cstdint>
#include <string>
#include <vector>

#include "report/config_rel.h"
#include "report/layout/dados_relatorio.h"

namespace fumetra::services::relatorio {

inline constexpr std::string_view kDataSetGeral = "Geral";

struct TCargaDados {
  TDadosRelatorio dados;
  std::vector<std::string> descartados;  // "name: reason" of every data set that did not load
};

// Each entry in document order: the file below the test's folder, linked to its master when that
// one was already loaded (a master named later, or one that did not load, links nothing). A data
// set whose file does not load is left out and named in `descartados`. "Geral" is filtered to the
// test's code.
TCargaDados CarregaDataSets(const TConfigRel& config, const std::string& dirRelatorio, int64_t cod);

}  // namespace fumetra::services::relatorio

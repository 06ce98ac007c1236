#pragma once
// The template folder's two configuration files. config_rel.xml names the result files the report
// is bound to:
//   <config_rel><path>...</path>
//     <datasets><geral><file>geral.xml</file><master_source>NULL</master_source>
//       <master_field></master_field><index_field></index_field><name>Geral</name></geral> ...
//   </datasets></config_rel>
// config_rel_trad.xml gives the translated labels:
//   <trad><variaveis><v><nome>lbl_placa</nome><desc_pt>Placa</desc_pt><desc_en>Plate</desc_en>
//     <desc_es>Matrícula</desc_es></v> ...</variaveis></trad>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fumetra::services::relatorio {

class TErroConfigRel : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TEntradaDataSet {
  std::string file;
  std::string masterSource;  // "" when the file says NULL (any letter case)
  std::string masterField;
  std::string indexField;
  std::string name;
};

struct TConfigRel {
  std::string path;
  std::vector<TEntradaDataSet> dataSets;  // in document order
  std::vector<std::string> entradasIncompletas;  // element names of entries missing a required child
};

// Throws TErroConfigRel when the document does not read or has no `path`. An entry missing one of
// its five elements is left out and named in entradasIncompletas.
TConfigRel ParseConfigRel(std::string_view xml);
// Nothing when the file does not exist.
std::optional<TConfigRel> LeConfigRel(const std::string& arquivo);

// Every variable's text in the language (its two-letter code, any case); variables without a
// `nome` or without that language's element are left out. Nothing for a missing or broken file.
using TTraducoes = std::vector<std::pair<std::string, std::string>>;
TTraducoes ParseTraducoes(std::string_view xml, std::string_view siglaIdioma);
TTraducoes LeTraducoes(const std::string& arquivo, std::string_view siglaIdioma);

}  // namespace fumetra::services::relatorio

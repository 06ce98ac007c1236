/*
 * Loads the listed result files in one pass over the configuration, so that one unreadable file
 * costs the report just its own data set.
 */
#include "report/carga_dados.h"

#include "datapacket/packet_reader.h"
#include "text/case_fold.h"

namespace fumetra::services::relatorio {

TCargaDados CarregaDataSets(const TConfigRel& config, const std::string& dirRelatorio, int64_t cod) {
  TCargaDados carga;
  for (const TEntradaDataSet& entrada : config.dataSets) {
    // Matters when a name is listed twice: if the second file fails to load, the first one's data
    // must not stay under that name.
    carga.dados.Remove(entrada.name);
    TDataSetRelatorio dataSet;
    dataSet.nome = entrada.name;
    dataSet.arquivo = dirRelatorio + "\\" + entrada.file;
    try {
      dataSet.dados = datapacket::LoadDataPacket(dataSet.arquivo);
    } catch (const std::exception& erro) {
      carga.descartados.push_back(entrada.name + ": " + erro.what());
      continue;
    }
    if (!entrada.masterSource.empty() && carga.dados.Busca(entrada.masterSource) != nullptr) {
      dataSet.master = entrada.masterSource;
      // The two lists are matched by position when rows are linked, so the order of the fields in
      // the configuration matters.
      dataSet.camposMaster = ListaCampos(entrada.masterField);
      dataSet.camposIndice = ListaCampos(entrada.indexField);
    }
    if (text::EqualsIgnoreCase(entrada.name, kDataSetGeral)) dataSet.filtroCod = cod;
    carga.dados.Adiciona(std::move(dataSet));
  }
  return carga;
}

}  // namespace fumetra::services::relatorio

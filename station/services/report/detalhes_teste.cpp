/*
 * Reads one test's record from the info file and formats it for display. Loading fills the result
 * field by field inside one try block, so an exception leaves the fields already set. A failed
 * integrity check is written into `Extra` itself, so TextoDetalhes shows it without looking at
 * CRCValido.
 */
#include "report/detalhes_teste.h"

#include <algorithm>

#include "datapacket/packet_reader.h"
#include "integrity/record_ck.h"
#include "results/result_store_layout.h"
#include "text/case_fold.h"

namespace fumetra::services::relatorio {

domain::TDetalhesTeste CarregaDatalhes(const std::string& dirRelatorio, int64_t cod) {
  domain::TDetalhesTeste detalhes;
  const std::string arquivo = dirRelatorio + "\\" + std::string(results::kInfo);
  try {
    const datapacket::DataPacket info = datapacket::LoadDataPacket(arquivo);
    // Returns before the field lookups, so a file with no rows counts as valid whatever fields it
    // defines.
    if (info.RowCount() == 0) {
      detalhes.CRCValido = true;
      return detalhes;
    }
    const std::vector<size_t> linhas = info.RowsWhere(info.FieldIndex("cod"), cod);
    if (!linhas.empty()) {
      const size_t linha = linhas.front();
      detalhes.VersaoSoftware = info.Text(linha, info.FieldIndex("softversion"));
      detalhes.Alimentacao = info.Text(linha, info.FieldIndex("alimentacao"));
      detalhes.Info = info.Text(linha, info.FieldIndex("info"));
      detalhes.Extra = info.Text(linha, info.FieldIndex("extra"));
    }
    // A code that selects no record has nothing to verify.
    detalhes.CRCValido = linhas.empty() || integrity::VerificaCKFields(info, linhas.front());
    // TextoDetalhes turns the leading CR into a line break, which puts the error on a line of its
    // own.
    if (!detalhes.CRCValido) detalhes.Extra += "\r" + std::string(kCrcErro);
  } catch (const std::exception&) {
    // What was read so far stands.
  }
  return detalhes;
}

std::string TextoDetalhes(const domain::TDetalhesTeste& detalhes) {
  std::string extra = text::ReplaceAllIgnoreCase(detalhes.Extra, "<br>", "\n");
  // Pairs go before lone CRs: in the reverse order "a\r\nb" would get two line breaks instead of
  // one.
  extra = text::ReplaceAllIgnoreCase(extra, "\r\n", "\n");
  std::replace(extra.begin(), extra.end(), '\r', '\n');
  return "Software Version: " + detalhes.VersaoSoftware + "\n" + extra;
}

}  // namespace fumetra::services::relatorio

/*
 * Builds and saves records for the report tests: packets come empty from the stage's templates,
 * are filled by the caller, then saved and stamped with an integrity code. AcrescentaAoIndice uses
 * the same save for the results index.
 */
#include "report_fixture.h"

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "fs/file_io.h"
#include "integrity/record_ck.h"
#include "paths/path_resolver.h"
#include "support/temp_tree.h"

namespace fumetra::testing {

datapacket::DataPacket ModeloVazio(const std::string& nome) {
  return datapacket::LoadDataPacket(StageDir() + "/data/conf/modelos_rel/" + nome).EmptyCopy();
}

void GravaComCK(const datapacket::DataPacket& packet, const std::string& arquivo, int64_t cod) {
  datapacket::SaveDataPacket(packet, arquivo);
  // Works on the file, so it must follow the save; changing the file later makes the code stale.
  integrity::GravaCK(arquivo, cod);
}

void AcrescentaAoIndice(const datapacket::DataPacket& geral, size_t linha, const std::string& indice) {
  // The row is copied by field position, so an existing index must have the same fields in the
  // same order as the general record.
  datapacket::DataPacket registros =
      fs::FileExists(paths::Resolve(indice)) ? datapacket::LoadDataPacket(indice) : geral.EmptyCopy();
  const size_t i = registros.AppendRow();
  for (size_t f = 0; f < geral.Fields().size(); ++f) {
    // A null stays null in the index instead of turning into an empty text or 0.
    if (!geral.Value(linha, f)) continue;
    if (datapacket::IsNumericKind(geral.Fields()[f].kind)) {
      registros.SetInteger(i, f, *geral.Integer(linha, f));
    } else {
      registros.SetText(i, f, *geral.Value(linha, f));
    }
  }
  // The record must have a code: it is read without a check and selects the record to stamp.
  const int64_t cod = *geral.Integer(linha, geral.FieldIndex("cod"));
  GravaComCK(registros, indice, cod);
}

}  // namespace fumetra::testing

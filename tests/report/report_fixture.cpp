#include "report_fixture.h"

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "integrity/record_ck.h"
#include "support/temp_tree.h"

namespace fumetra::testing {

datapacket::DataPacket ModeloVazio(const std::string& nome) {
  return datapacket::LoadDataPacket(StageDir() + "/data/conf/modelos_rel/" + nome).EmptyCopy();
}

void GravaComCK(const datapacket::DataPacket& packet, const std::string& arquivo, int64_t cod) {
  datapacket::SaveDataPacket(packet, arquivo);
  integrity::GravaCK(arquivo, cod);
}

}  // namespace fumetra::testing

#pragma once
// Small result folders for report tests: a test's general record and information record made
// from the installation's empty templates and stamped with their integrity codes.
#include <cstdint>
#include <string>

#include "datapacket/data_packet.h"

namespace fumetra::testing {

// An empty packet with the fields of the stage's template (geral.xml, info.xml, leituras_k7.xml...).
datapacket::DataPacket ModeloVazio(const std::string& nome);

// Writes the packet to the file and stamps the record of that code.
void GravaComCK(const datapacket::DataPacket& packet, const std::string& arquivo, int64_t cod);

// Appends a general record to the results index (made with the record's fields when it does not
// exist yet) and stamps it, as a plug-in saving the test does.
void AcrescentaAoIndice(const datapacket::DataPacket& geral, size_t linha, const std::string& indice);

}  // namespace fumetra::testing

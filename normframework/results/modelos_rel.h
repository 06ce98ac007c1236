#pragma once
// The empty result files (templates) that every new test folder starts from, and the numbering
// of the tests in the index.
#include <cstdint>
#include <string>
#include <string_view>

#include "datapacket/data_packet.h"
#include "domain/enumerations.h"

namespace fumetra::normframework {

// The regulation's own `modelos_rel` folder when it exists, else the installation's
// data\conf\modelos_rel. Stored paths in, stored path out.
std::string PastaModelosRel(std::string_view dirNorma, std::string_view dirInstalacao);

// Creates the test folder with its parents; when the index does not exist yet, makes it from the
// template geral.xml; then puts the empty geral.xml, info.xml, inspecao.xml and the instrument's
// readings file (leituras_k7.xml or leituras_opa.xml as leituras.xml) into the folder, replacing
// files of the same name. A template that does not exist is skipped here: opening the file it
// should have made then reports it. Throws DataPacketError when a folder or file cannot be made.
// (The averages over the exhausts get their template from their own writer, only when written.)
void CopiaModelosRel(const std::string& pastaTeste, const std::string& pastaModelos, const std::string& indice,
                     domain::TEquipamento equipamento);

// Puts the template into the test folder as `arquivo`; false when the template does not exist.
bool CopiaModelo(const std::string& pastaModelos, std::string_view modelo, const std::string& pastaTeste,
                 std::string_view arquivo);

// The code of the next official test: the highest `cod` of the index plus 1; 1 without records.
uint32_t ProximoCodigo(const datapacket::DataPacket& indice);
// The same when the index cannot be read: the highest `cod` of the general records of the test
// folders under the results folder (stored path) plus 1, so that no stored test shares the code.
uint32_t ProximoCodigoPelasPastas(const std::string& dirResultados);

}  // namespace fumetra::normframework

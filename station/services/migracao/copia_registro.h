#pragma once
// Copying a record from one data packet into another by field name, as the import of old results
// does: the field map is worked out once per pair of files, then every record copies through it.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "datapacket/data_packet.h"

namespace fumetra::services::migracao {

class TMapaCampos {
 public:
  // Every field of the source except those named in `exceto` must exist in the target; the first
  // one that does not is remembered and reported by Copia, so a source without records never
  // fails.
  TMapaCampos(const datapacket::DataPacket& origem, const datapacket::DataPacket& destino,
              std::vector<std::string> exceto = {});

  // Copies the mapped values of the source row into the target row. Throws DataPacketError when a
  // source field has no counterpart, or when a value does not fit the target field's type.
  void Copia(const datapacket::DataPacket& origem, size_t linhaOrigem, datapacket::DataPacket& destino,
             size_t linhaDestino) const;

 private:
  std::vector<std::pair<size_t, size_t>> pares_;
  std::string campoAusente_;
};

// One value converted to the target field's type: numbers from their file or comma form, texts
// as they stand (a number shows as the station shows it), null as null.
void CopiaValor(const datapacket::DataPacket& origem, size_t linhaOrigem, size_t campoOrigem,
                datapacket::DataPacket& destino, size_t linhaDestino, size_t campoDestino);

}  // namespace fumetra::services::migracao

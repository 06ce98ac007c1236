#pragma once
// The operator's comment on a stored test: the `coment` field of the test folder's general record.
// It travels to the comment screen through [Comentario] Text of the options file, on one line with
// the line-break mark.
#include <cstdint>
#include <string>
#include <string_view>

#include "datapacket/data_packet.h"

namespace fumetra::services::relatorio {

// Writes the comment for the screen; false when the file could not be written.
bool EnviaComentarioTela(const std::string& iniOpcoes, std::string_view comentario);
// The comment as the screen left it, with CR LF line breaks.
std::string RecebeComentarioTela(const std::string& iniOpcoes);

// The record's `coment` set, its integrity code renewed, the file replaced once (atomically), so
// that the record never lies on disk with a code that does not match it. Throws the data-packet
// layer's error when the file or the record is missing or cannot be written.
void GravaComentario(datapacket::DataPacket& geral, const std::string& arquivo, int64_t cod,
                     std::string_view comentario);

}  // namespace fumetra::services::relatorio

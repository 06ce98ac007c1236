/*
 * Passes the operator's comment to and from the comment screen and stores it in the test's record.
 * The two screen functions share one section and key and apply opposite replacements of the line
 * breaks. GravaComentario works apart from them, on a packet that is already loaded.
 */
#include "report/comentario_teste.h"

#include "datapacket/packet_writer.h"
#include "ini/ini_file.h"
#include "integrity/record_ck.h"
#include "paths/path_resolver.h"
#include "text/text_replacers.h"

namespace fumetra::services::relatorio {
namespace {

constexpr std::string_view kSecaoComentario = "Comentario";
constexpr std::string_view kChave = "Text";

}  // namespace

bool EnviaComentarioTela(const std::string& iniOpcoes, std::string_view comentario) {
  return ini::IniFile(paths::Resolve(iniOpcoes)).WriteString(kSecaoComentario, kChave, TrocaQuebraPorMarca(comentario));
}

std::string RecebeComentarioTela(const std::string& iniOpcoes) {
  return TrocaMarcaPorQuebra(ini::IniFile(paths::Resolve(iniOpcoes)).ReadString(kSecaoComentario, kChave, ""));
}

void GravaComentario(datapacket::DataPacket& geral, const std::string& arquivo, int64_t cod,
                     std::string_view comentario) {
  const std::vector<size_t> linhas = geral.RowsWhere(geral.FieldIndex("cod"), cod);
  // Thrown before anything is edited, so both the packet and the file stay as they were.
  if (linhas.empty()) throw datapacket::DataPacketError("Registro não encontrado: " + arquivo);
  // The edits go to a copy: if the save throws, the caller's `geral` still holds the old record.
  datapacket::DataPacket editado = geral;
  const size_t linha = linhas.front();
  editado.SetText(linha, editado.FieldIndex("coment"), comentario);
  // Computed on the copy after `coment` is set; in the reverse order the code would belong to the
  // old comment.
  editado.SetText(linha, editado.FieldIndex("CK"), integrity::ComputeCKFields(editado, linha));
  datapacket::SaveDataPacket(editado, arquivo);
  geral = std::move(editado);
}

}  // namespace fumetra::services::relatorio

#include "results/arquivo_resultado.h"

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "integrity/record_ck.h"

namespace fumetra::normframework {
namespace {

constexpr std::string_view kCampoCodigo = "cod";
constexpr std::string_view kCampoCK = "CK";

}  // namespace

ArquivoResultado::ArquivoResultado(std::string caminho)
    : caminho_(std::move(caminho)), pacote_(datapacket::LoadDataPacket(caminho_)) {
  if (pacote_.RowCount() == 0) return;
  const std::vector<size_t> continuos = pacote_.RowsWhere(pacote_.FieldIndex(kCampoCodigo), int64_t{0});
  descartados_ = continuos.size();
  pacote_.DeleteRows(continuos);
}

size_t ArquivoResultado::NovoRegistro(uint32_t codigo) {
  const size_t registro = pacote_.AppendRow();
  Inteiro(registro, kCampoCodigo, codigo);
  return registro;
}

void ArquivoResultado::Inteiro(size_t registro, std::string_view campo, int64_t valor) {
  pacote_.SetInteger(registro, pacote_.FieldIndex(campo), valor);
}

void ArquivoResultado::Real(size_t registro, std::string_view campo, double valor) {
  pacote_.SetReal(registro, pacote_.FieldIndex(campo), valor);
}

void ArquivoResultado::Texto(size_t registro, std::string_view campo, std::string_view valor) {
  pacote_.SetText(registro, pacote_.FieldIndex(campo), valor);
}

void ArquivoResultado::Grava() { datapacket::SaveDataPacket(pacote_, caminho_); }

void ArquivoResultado::GravaComCK(uint32_t codigo) {
  const size_t ck = pacote_.FieldIndex(kCampoCK);
  const std::vector<size_t> registros = pacote_.RowsWhere(pacote_.FieldIndex(kCampoCodigo), int64_t{codigo});
  if (registros.empty()) {
    throw datapacket::DataPacketError("Registro não encontrado: cod = " + std::to_string(codigo) + ": " + caminho_);
  }
  for (size_t registro : registros) pacote_.SetNull(registro, ck);
  pacote_.SetText(registros.front(), ck, integrity::ComputeCKFields(pacote_, registros.front()));
  Grava();
}

}  // namespace fumetra::normframework

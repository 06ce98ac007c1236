/*
 * Keeps a result file in memory from opening to saving. The constructor loads it and drops the
 * records with code 0, NovoRegistro and the typed setters fill rows, and Grava or GravaComCK
 * writes everything back. Nothing reaches the disk before one of those two is called.
 */
#include "results/arquivo_resultado.h"

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "fs/file_io.h"
#include "integrity/record_ck.h"
#include "paths/path_resolver.h"

namespace fumetra::normframework {
namespace {

constexpr std::string_view kCampoCodigo = "cod";
constexpr std::string_view kCampoCK = "CK";
// A text field made for a file without its template starts one character wide and widens to its
// longest text.
constexpr int64_t kLarguraInicialTexto = 2;

// The file as it stands; a file that does not exist starts with no fields.
datapacket::DataPacket Abre(const std::string& caminho) {
  const std::string nativo = paths::Resolve(caminho);
  // A directory at the path is not taken for a missing file; it goes on to the loader.
  if (!fs::FileExists(nativo) && !fs::DirectoryExists(nativo)) return datapacket::DataPacket();
  return datapacket::LoadDataPacket(caminho);
}

}  // namespace

// The path is moved into caminho_ first and the packet opened from that member, so caminho_ must
// stay declared before pacote_.
ArquivoResultado::ArquivoResultado(std::string caminho) : caminho_(std::move(caminho)), pacote_(Abre(caminho_)) {
  // A packet just made has no fields yet, so the code field is looked up only when there are rows.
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

size_t ArquivoResultado::Campo(std::string_view campo, std::string_view tipo) {
  // A field the file already defines keeps its own type; the requested one counts only for a new
  // field.
  if (const std::optional<size_t> existente = pacote_.FindField(campo)) return *existente;
  return pacote_.AddField(campo, tipo, tipo == "i4" || tipo == "r8" ? 0 : kLarguraInicialTexto);
}

void ArquivoResultado::Inteiro(size_t registro, std::string_view campo, int64_t valor) {
  pacote_.SetInteger(registro, Campo(campo, "i4"), valor);
}

void ArquivoResultado::Real(size_t registro, std::string_view campo, double valor) {
  pacote_.SetReal(registro, Campo(campo, "r8"), valor);
}

void ArquivoResultado::Texto(size_t registro, std::string_view campo, std::string_view valor) {
  pacote_.SetText(registro, Campo(campo, "string.uni"), valor);
}

void ArquivoResultado::Grava() { datapacket::SaveDataPacket(pacote_, caminho_); }

void ArquivoResultado::GravaComCK(uint32_t codigo) {
  const size_t ck = Campo(kCampoCK, "string");
  const std::vector<size_t> registros = pacote_.RowsWhere(pacote_.FieldIndex(kCampoCodigo), int64_t{codigo});
  // Throwing here leaves the disk file untouched, as saving comes last.
  if (registros.empty()) {
    throw datapacket::DataPacketError("Registro não encontrado: cod = " + std::to_string(codigo) + ": " + caminho_);
  }
  // The codes are emptied before the computation, so an earlier CK of the same test cannot enter
  // the new one.
  for (size_t registro : registros) pacote_.SetNull(registro, ck);
  pacote_.SetText(registros.front(), ck, integrity::ComputeCKFields(pacote_, registros.front()));
  Grava();
}

}  // namespace fumetra::normframework

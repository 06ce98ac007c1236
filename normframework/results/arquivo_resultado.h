#pragma once
// One result file of a test folder (or the index) while it is written: the steps every writer
// shares. Opening loads the file and drops its records with code 0 (the latest continuous or
// simple test's); records are appended and filled by field name; Grava replaces the file once.
//
// Integrity codes are stamped in memory before that one replacement, so a record and its code
// always reach the disk together: the first record with the test's code gets its `CK`, the other
// records of the test keep an empty one.
//
// A measured value is never lost to its template: a file that does not exist (its template could
// not serve) is made with the fields its writer fills, and a field that the file does not define
// is added when it is first written (whole numbers as i4, reals as r8, texts as string.uni, the
// integrity code as string). A file that cannot be read, a value its field cannot hold and a
// failed replacement throw DataPacketError; the file on disk is then the one before the write.
#include <cstdint>
#include <string>
#include <string_view>

#include "datapacket/data_packet.h"

namespace fumetra::normframework {

class ArquivoResultado {
 public:
  explicit ArquivoResultado(std::string caminho);  // a stored path

  // Appends a record holding the code; returns its row.
  size_t NovoRegistro(uint32_t codigo);
  void Inteiro(size_t registro, std::string_view campo, int64_t valor);
  void Real(size_t registro, std::string_view campo, double valor);
  void Texto(size_t registro, std::string_view campo, std::string_view valor);

  // Replaces the file (inspecao.xml: no integrity code).
  void Grava();
  // Stamps the first record with the code, then replaces the file.
  void GravaComCK(uint32_t codigo);

  const datapacket::DataPacket& Pacote() const { return pacote_; }
  // How many records with code 0 the opening dropped.
  size_t DescartadosCodigoZero() const { return descartados_; }

 private:
  // The field of that name, added with the type when the file does not define it.
  size_t Campo(std::string_view campo, std::string_view tipo);

  std::string caminho_;
  datapacket::DataPacket pacote_;
  size_t descartados_ = 0;
};

}  // namespace fumetra::normframework

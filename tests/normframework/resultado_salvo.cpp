/*
 * Reads back and checks the results that a run saved in an installation. Native relative paths
 * with backslashes go through ArquivoResultado, so the folders that PastasDeTestes finds can be
 * handed on to ConfereConjunto as they are. Records are looked up by the test's code, and each
 * call reads the files afresh, so the run must have finished saving.
 */
#include "resultado_salvo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "datapacket/packet_reader.h"
#include "integrity/record_ck.h"
#include "paths/path_resolver.h"

namespace fumetra::normframework::testing {

std::string ArquivoResultado(const std::string& instalacao, const std::string& relativo) {
  return paths::ResolveIn(instalacao, "\\data\\Resultados\\" + relativo);
}

// The assertion on a missing file leaves this function only: the remaining files and the index go
// unchecked, while the calling test continues.
void ConfereConjunto(const std::string& instalacao, const std::string& pasta, int64_t codigo) {
  for (const char* arquivo : {"geral.xml", "info.xml", "inspecao.xml", "leituras.xml"}) {
    const std::string caminho = ArquivoResultado(instalacao, pasta + "\\" + arquivo);
    ASSERT_TRUE(std::filesystem::is_regular_file(caminho)) << caminho;
    if (std::string(arquivo) == "inspecao.xml") continue;
    EXPECT_TRUE(integrity::VerificaCK(caminho, codigo)) << caminho;
  }
  EXPECT_TRUE(integrity::VerificaCK(ArquivoResultado(instalacao, "indice.xml"), codigo));
}

std::string Campo(const std::string& instalacao, const std::string& arquivo, int64_t codigo, const std::string& campo) {
  const datapacket::DataPacket p = datapacket::LoadDataPacket(ArquivoResultado(instalacao, arquivo));
  const auto linhas = p.RowsWhere(p.FieldIndex("cod"), codigo);
  // A marker text instead of an empty one, so that a missing record is not mistaken for a null
  // field.
  if (linhas.empty()) return "<no record " + std::to_string(codigo) + ">";
  return p.Text(linhas.front(), p.FieldIndex(campo));
}

std::vector<std::string> PastasDeTestes(const std::string& instalacao) {
  namespace fsys = std::filesystem;
  const fsys::path raiz = ArquivoResultado(instalacao, "");
  std::vector<std::string> pastas;
  // Without this check the iterator would throw when no result was ever saved.
  if (!fsys::is_directory(raiz)) return pastas;
  for (const auto& e : fsys::recursive_directory_iterator(raiz)) {
    if (e.path().filename() != "geral.xml") continue;
    std::string relativo = fsys::relative(e.path().parent_path(), raiz).generic_string();
    for (char& c : relativo) {
      if (c == '/') c = '\\';
    }
    pastas.push_back(relativo);
  }
  // Directory iteration has no defined order, and callers need a repeatable one.
  std::sort(pastas.begin(), pastas.end());
  return pastas;
}

size_t RegistrosIndice(const std::string& instalacao) {
  const std::string indice = ArquivoResultado(instalacao, "indice.xml");
  if (!std::filesystem::exists(indice)) return 0;
  return datapacket::LoadDataPacket(indice).RowCount();
}

}  // namespace fumetra::normframework::testing

#pragma once
// The one-time import of the results of the previous program generation. That generation kept
// every test of an instrument in one set of data-packet files (the index Geral.xml and info.xml,
// inspecao.xml, leituras.xml keyed by `cod`); this station keeps one folder per test. The import
// builds one folder per old test from the empty templates of data\conf\modelos_rel, copies the
// values across by field name, renumbers the codes (the codes of the first source stay, those of
// the next follow the last code of the one before), writes a fresh integrity code into every record
// and renames each source folder so that it is never imported again.
//
// All or nothing: the test folders are written first, the new index last, in one atomic
// replacement, once every source has been read; only then are the sources renamed. A failure (or a
// crash) before that leaves the index as it was, still empty, so the next start imports everything
// again; the folders this run created are removed on a failure and overwritten by the next run
// after a crash. Lookups of the old records go through maps by code built once per file, so the
// import is linear in the number of old tests.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/date_time.h"

namespace fumetra::services::migracao {

struct TAmbienteMigracao {
  std::string dirInstalacao;   // stored paths: a native prefix and a '\' tail
  std::string dirResultados;
  std::string dirBaseProduto;  // "" when the installation is not under the product folder
  // The catalogue text of a message key ("resTesteK7", "resTesteOpa").
  std::function<std::string(std::string_view chave)> Texto;
  std::function<numbers::DateTime()> Agora;
  // Optional: the status text and the progress bar (0-100); they let pending window messages run.
  std::function<void(std::string_view texto)> Status;
  std::function<void(int porcento)> Progresso;
};

struct TResultadoMigracao {
  bool executada = false;  // false: the results index already holds records
  size_t testesImportados = 0;
  std::vector<std::string> fontes;          // the sources found, in import order
  std::vector<std::string> fontesRenomeadas;  // their new names
  // What was passed over and why (an old code repeated in the old index, a source that could not be
  // renamed): one line each, for the log.
  std::vector<std::string> avisos;
};

// A failure of the import; its text names the source and the cause. Nothing was committed.
class ErroMigracao : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when the results index does not exist or holds no record. An index that cannot be read
// throws ErroMigracao: an import never writes over it.
bool IndiceSemRegistros(const std::string& indice);

// Runs the import when the results index holds no record. Throws ErroMigracao.
TResultadoMigracao MigraResultados(const TAmbienteMigracao& ambiente);

}  // namespace fumetra::services::migracao

#pragma once
// The station's diagnostic log, an INI file (Log/log.ini beside the executable): a header section
// InfGerais, then one section per entry named by its date and time, ": " and a running counter,
// holding the entry's name=value pairs. A value with line breaks is stored with ">||<", so it can
// never break the file's lines.
//
// The file only grows, so an entry is appended: one write of the whole section, flushed to disk,
// cut back off when it fails, at a cost that does not depend on the file's length. Setting the path
// reads the file once (the header is rewritten only when it changed or the file is not UTF-8) and
// keeps the names of its sections; an entry whose section name the file already holds (another
// run in the same second) joins that section through a rewrite of the file, as a profile write
// would.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ini/new_ini_file.h"
#include "log/conteudo_log.h"
#include "numbers/date_time.h"

namespace fumetra::services {

class TLog {
 public:
  // The station's log; tests make their own.
  static TLog& GetInstance();

  const std::string& ArquivoLog() const { return fArqLog_; }
  // Creates the file's folder when missing, writes the header section and lets pending window
  // messages run.
  void SetArquivoLog(const std::string& path);

  // One entry. Names and values must pair up (same count, at least one); otherwise nothing is
  // written, though the entry's counter value is used up. Nothing is written before a file is set.
  void AdicionaLog(const std::vector<std::string>& names, const std::vector<std::string>& values);

  // The section name of an entry: date and time, ": ", counter.
  static std::string NomeSecao(fumetra::numbers::DateTime when, uint32_t counter);
  // The counter after value: 4294967294 is followed by 0.
  static uint32_t ProximoContador(uint32_t value);

 private:
  std::string fArqLog_;
  void Grava(const std::string& secao, const ini::Pares& pares);

  std::unique_ptr<TNewIniFile> fIniFile_;
  uint32_t fContador_ = 0;
  TSecoesLog secoes_;
};

}  // namespace fumetra::services

#include "log/log.h"

#include "fs/file_io.h"
#include "log/log_header.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"
#include "runtime/runtime.h"

namespace fumetra::services {

TLog& TLog::GetInstance() {
  static TLog log;
  return log;
}

void TLog::SetArquivoLog(const std::string& path) {
  const std::string folder = fumetra::paths::ParentFolder(path);
  if (!folder.empty() && !fumetra::fs::DirectoryExists(folder)) fumetra::fs::CreateDirectories(folder);
  fArqLog_ = path;
  fIniFile_ = std::make_unique<TNewIniFile>(path);
  fIniFile_->WriteStrings("InfGerais", CabecalhoLog());
  fumetra::runtime::Current().Pump();
}

std::string TLog::NomeSecao(fumetra::numbers::DateTime when, uint32_t counter) {
  return fumetra::numbers::FormatDateTimeText(when) + ": " + fumetra::numbers::FormatInt(counter);
}

uint32_t TLog::ProximoContador(uint32_t value) { return value >= 4294967294u ? 0 : value + 1; }

void TLog::AdicionaLog(const std::vector<std::string>& names, const std::vector<std::string>& values) {
  if (!fIniFile_) return;
  auto& runtime = fumetra::runtime::Current();
  fContador_ = ProximoContador(fContador_);
  const std::string section = NomeSecao(runtime.Now(), fContador_);
  if (names.empty() || names.size() != values.size()) return;
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) pairs.emplace_back(names[i], QuebrasParaIni(values[i]));
  // A handler that runs while messages are pumped may log an entry of its own: it gets its own
  // section, since the counter was taken before.
  runtime.Pump();
  if (fIniFile_) fIniFile_->WriteStrings(section, pairs);
  runtime.Pump();
  runtime.Sleep(0);
}

}  // namespace fumetra::services

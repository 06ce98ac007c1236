#include "log/log.h"

#include "fs/file_io.h"
#include "log/log_header.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"
#include "runtime/runtime.h"

namespace fumetra::services {
namespace {
constexpr std::string_view kSecaoCabecalho = "InfGerais";
}  // namespace

TLog& TLog::GetInstance() {
  static TLog log;
  return log;
}

void TLog::SetArquivoLog(const std::string& path) {
  const std::string folder = fumetra::paths::ParentFolder(path);
  if (!folder.empty() && !fumetra::fs::DirectoryExists(folder)) fumetra::fs::CreateDirectories(folder);
  fArqLog_ = path;
  fIniFile_ = std::make_unique<TNewIniFile>(path);
  const ini::Pares cabecalho = CabecalhoLog();
  std::optional<std::string> texto = fumetra::fs::ReadWholeFile(path);
  if (!texto || !CabecalhoEmDia(*texto, kSecaoCabecalho, cabecalho)) {
    fIniFile_->WriteStrings(kSecaoCabecalho, cabecalho);
    texto = fumetra::fs::ReadWholeFile(path);
  }
  secoes_.Le(texto.value_or(std::string()));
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
  ini::Pares pairs;
  pairs.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) pairs.emplace_back(names[i], QuebrasParaIni(values[i]));
  // A handler that runs while messages are pumped may log an entry of its own: it gets its own
  // section, since the counter was taken before.
  runtime.Pump();
  if (fIniFile_) Grava(section, pairs);
  runtime.Pump();
  runtime.Sleep(0);
}

void TLog::Grava(const std::string& secao, const ini::Pares& pares) {
  if (secoes_.PodeExistir(secao)) {
    // Rare: the keys join the existing section, in a rewrite of the whole file.
    if (fIniFile_->WriteStrings(secao, pares)) {
      secoes_.SetTerminaEmLinha(TerminaEmLinha(fumetra::fs::ReadWholeFile(fArqLog_).value_or(std::string())));
    }
    return;
  }
  std::optional<std::string> texto = ini::SectionText(secao, pares);
  if (!texto) return;  // a name that cannot be written: the entry is dropped
  if (!secoes_.TerminaEmLinha()) texto->insert(0, "\r\n");
  if (!fumetra::fs::AppendToFile(fArqLog_, *texto)) return;  // dropped; the file is as it was
  secoes_.Adiciona(secao);
  secoes_.SetTerminaEmLinha(true);
}

}  // namespace fumetra::services

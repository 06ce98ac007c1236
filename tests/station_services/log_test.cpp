/*
 * Writes log entries into a temporary folder and reads the file back to check its layout, its
 * counters and its behaviour when writes fail. The fake clock stands still, so section names
 * differ only in the counter after the time and can be compared as fixed strings. Most tests read
 * through ParseLog, which also reports broken line ends; the INI layer serves where a file is
 * damaged on purpose or where its own output is the yardstick. A second TLog on the same path
 * plays the next run of the program.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "fs/file_io.h"
#include "ini/ini_file.h"
#include "log/log.h"
#include "log/log_header.h"
#include "numbers/date_time.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace {

using fumetra::services::TLog;
using fumetra::testing::FakeRuntime;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;

// An INI reader of its own, so the log's layout is checked independently of the station's parser:
// every header and every name=value line in file order, with the file's exact line ends.
struct Section {
  std::string name;
  std::vector<std::pair<std::string, std::string>> pairs;
};
// Splits the text at CR LF and collects headers and pairs in file order, repeated ones included.
// Faults in the layout are reported as test failures while reading goes on where it can.
std::vector<Section> ParseLog(const std::string& text) {
  std::vector<Section> sections;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
    if (end == std::string::npos) break;
    const std::string line = text.substr(pos, end - pos);
    // A lone CR or LF inside a line would mean that a value was written with its line break.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    pos = end + 2;
    if (!line.empty() && line.front() == '[' && line.back() == ']') {
      sections.push_back({line.substr(1, line.size() - 2), {}});
    } else {
      const size_t eq = line.find('=');
      EXPECT_FALSE(sections.empty());
      EXPECT_NE(eq, std::string::npos) << line;
      // Skipped after the failure is reported, because back() on an empty list is undefined and a
      // line without an equals sign cannot be split.
      if (sections.empty() || eq == std::string::npos) continue;
      // Split at the first equals sign, so a value may contain further ones.
      sections.back().pairs.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
  }
  return sections;
}

// 10/03/2016 14:05:33 on the fake wall clock.
constexpr double kWhen = 42439.0 + (14 * 3600 + 5 * 60 + 33) / 86400.0;

class Log : public ::testing::Test {
 protected:
  // Declared ahead of log, so the fake clock is in place before the log is built and outlives it.
  FakeRuntime runtime{1000, kWhen};
  TempDir dir;
  // Neither Log nor sub exists yet; setting the path has to create both.
  std::string path = dir / "Log/sub/log.ini";
  TLog log;
};

TEST_F(Log, SettingThePathCreatesTheFolderAndAFileWithOnlyTheHeader) {
  log.SetArquivoLog(path);
  EXPECT_EQ(log.ArquivoLog(), path);
  const auto sections = ParseLog(ReadText(path));
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].name, "InfGerais");
  ASSERT_EQ(sections[0].pairs.size(), 3u);
  EXPECT_EQ(sections[0].pairs[0].first, "Windows");
  EXPECT_FALSE(sections[0].pairs[0].second.empty());
  EXPECT_EQ(sections[0].pairs[1].first, "CaminhoAplicacao");
  // Only the name after the last slash is compared, as the folder depends on the build. It is the
  // name of the test program, so renaming that program means changing this line.
  EXPECT_EQ(sections[0].pairs[1].second.substr(sections[0].pairs[1].second.rfind('/') + 1), "station_services_tests");
  EXPECT_EQ(sections[0].pairs[2].first, "Modificacado");
  EXPECT_TRUE(fumetra::numbers::ParseDateTimeText(sections[0].pairs[2].second).has_value());
}

TEST_F(Log, EntriesAreSectionsNamedByDateTimeAndCounter) {
  log.AdicionaLog({"Conectando"}, {"COM1"});  // no file yet: nothing written, no counter used
  log.SetArquivoLog(path);
  log.AdicionaLog({"Conectando"}, {"COM1"});
  log.AdicionaLog({"ERRO DE RECEBIMENTO PARA", "Porta", "Res:"}, {"4 0 0 0 4 0 ", "/dev/ttyS0", "tErrTimeOut"});
  log.AdicionaLog({"Conectado", "NumPortas"}, {"/dev/ttyS0"});  // names and values do not pair up
  log.AdicionaLog({"except"}, {"TEquipamentoK7.EnviaRecebeDados"});
  log.AdicionaLog({}, {});

  const auto sections = ParseLog(ReadText(path));
  // The header plus entries 1, 2 and 4; the entry without names and values leaves no section.
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[1].name, "10/03/2016 14:05:33: 1");
  EXPECT_EQ(sections[1].pairs, (std::vector<std::pair<std::string, std::string>>{{"Conectando", "COM1"}}));
  EXPECT_EQ(sections[2].name, "10/03/2016 14:05:33: 2");
  EXPECT_EQ(sections[2].pairs, (std::vector<std::pair<std::string, std::string>>{
                                   {"ERRO DE RECEBIMENTO PARA", "4 0 0 0 4 0 "},
                                   {"Porta", "/dev/ttyS0"},
                                   {"Res:", "tErrTimeOut"}}));
  EXPECT_EQ(sections[3].name, "10/03/2016 14:05:33: 4");  // the mismatched entry used up 3
  EXPECT_EQ(sections[3].pairs.front().first, "except");
}

TEST_F(Log, ValueWithLineBreaksStaysOnItsLine) {
  log.SetArquivoLog(path);
  log.AdicionaLog({"except", "Mensagem"}, {"TfrmPrincipal.Except", "linha 1\r\nlinha 2\nlinha 3"});
  const auto sections = ParseLog(ReadText(path));
  ASSERT_EQ(sections.size(), 2u);
  // CR LF and a lone LF each become the same mark, so the three lines of the message stay one
  // value.
  EXPECT_EQ(sections[1].pairs.at(1).second, "linha 1>||<linha 2>||<linha 3");
}

TEST_F(Log, HandlerLoggingWhileMessagesArePumpedGetsItsOwnSection) {
  log.SetArquivoLog(path);
  bool logged = false;
  // Due at once, but it runs only when messages are pumped, which happens inside the AdicionaLog
  // call below. The inner entry therefore starts while the outer one is still under way, and the
  // two must not share a counter or a section.
  runtime.AfterMs(0, [&] {
    logged = true;
    log.AdicionaLog({"except"}, {"TfrmK7Principal.btnPararClick"});
  });
  log.AdicionaLog({"Conectando"}, {"COM3"});
  ASSERT_TRUE(logged);
  const auto sections = ParseLog(ReadText(path));
  ASSERT_EQ(sections.size(), 3u);
  // Either entry may reach the file first, so the names are sorted before they are compared.
  std::vector<std::string> names{sections[1].name, sections[2].name};
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"10/03/2016 14:05:33: 1", "10/03/2016 14:05:33: 2"}));
}

// Appending gives byte for byte the file that writing each entry into it through the INI layer
// gives: same section header, same lines, same line ends, a key repeated in another letter case
// keeping its first place and the later value.
TEST_F(Log, AppendedEntriesKeepTheFormatOfAnIniWrite) {
  log.SetArquivoLog(path);
  const std::string comparado = dir / "comparado.ini";
  // Both files start from the same header, so a difference at the end can only come from the
  // entries.
  fumetra::testing::WriteText(comparado, ReadText(path));
  log.AdicionaLog({"Conectando"}, {"COM1"});
  log.AdicionaLog({"except", "Porta", "EXCEPT"}, {"TfrmPrincipal", "/dev/ttyS0", "linha 1\nlinha 2"});
  const fumetra::ini::IniFile ini(comparado);
  ASSERT_TRUE(ini.WriteStrings("10/03/2016 14:05:33: 1", {{"Conectando", "COM1"}}));
  // The line break is given here already replaced, because that is done by the log and not by the
  // INI layer.
  ASSERT_TRUE(ini.WriteStrings("10/03/2016 14:05:33: 2",
                               {{"except", "TfrmPrincipal"}, {"Porta", "/dev/ttyS0"}, {"EXCEPT", "linha 1>||<linha 2"}}));
  EXPECT_EQ(ReadText(path), ReadText(comparado));
}

TEST_F(Log, AnEntryThatCannotBeWrittenIsDroppedAndTheFileStaysWhole) {
  using fumetra::fs::WriteStep;
  log.SetArquivoLog(path);
  log.AdicionaLog({"Conectando"}, {"COM1"});
  const std::string antes = ReadText(path);
  // Fails once while the data is written and once at the flush, when the new bytes may already be
  // in the file; both times it must end up as it was.
  for (const WriteStep passo : {WriteStep::WriteData, WriteStep::Flush}) {
    fumetra::fs::SetWriteFaultHookForTests([passo](WriteStep s, const std::string&) { return s != passo; });
    log.AdicionaLog({"Conectado"}, {"COM1"});
    fumetra::fs::SetWriteFaultHookForTests(nullptr);
    EXPECT_EQ(ReadText(path), antes);
  }
  // A name that starts with an equals sign would be read back as an empty key, so the entry is
  // refused.
  log.AdicionaLog({"=quebrado"}, {"nome que nao cabe numa chave"});
  EXPECT_EQ(ReadText(path), antes);
  log.AdicionaLog({"NumPortas"}, {"3"});
  const auto sections = ParseLog(ReadText(path));
  ASSERT_EQ(sections.size(), 3u);
  // Dropped entries use up their numbers: 1 was written, 2 and 3 failed, 4 was refused, so this
  // one is 5.
  EXPECT_EQ(sections[2].name, "10/03/2016 14:05:33: 5");
}

// A write of the previous run cut short by a power failure leaves a last line without its end:
// the next entry still starts on a line of its own.
TEST_F(Log, AnEntryAfterALineCutShortStartsOnItsOwnLine) {
  fumetra::testing::WriteText(path, "[InfGerais]\r\nWindows=x\r\n[09/03/2016 10:00:00: 7]\r\nConec");
  log.SetArquivoLog(path);
  log.AdicionaLog({"Conectando"}, {"COM1"});
  // Read through the INI layer because the cut line has no equals sign, which ParseLog would
  // report as a failure.
  const fumetra::ini::IniFile ini(path);
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"InfGerais", "09/03/2016 10:00:00: 7", "10/03/2016 14:05:33: 1"}));
  EXPECT_EQ(ini.ReadString("10/03/2016 14:05:33: 1", "Conectando", ""), "COM1");
}

// Runs restarted within one second count from 1 again: an entry named like one of the earlier
// run adds its keys to that section, as a profile write does, instead of repeating the section.
TEST_F(Log, AnEntryNamedLikeASectionOfAnEarlierRunJoinsIt) {
  log.SetArquivoLog(path);
  log.AdicionaLog({"Conectando", "Porta"}, {"COM1", "/dev/ttyS0"});
  TLog proximaExecucao;
  proximaExecucao.SetArquivoLog(path);
  proximaExecucao.AdicionaLog({"Conectando", "NumPortas"}, {"COM2", "4"});
  proximaExecucao.AdicionaLog({"Conectado"}, {"COM2"});
  const auto sections = ParseLog(ReadText(path));
  ASSERT_EQ(sections.size(), 3u);
  // The later value replaces COM1 in its place, Porta stays from the earlier run, and the new key
  // goes to the end.
  EXPECT_EQ(sections[1].pairs, (std::vector<std::pair<std::string, std::string>>{
                                   {"Conectando", "COM2"}, {"Porta", "/dev/ttyS0"}, {"NumPortas", "4"}}));
  EXPECT_EQ(sections[2].name, "10/03/2016 14:05:33: 2");
}

TEST_F(Log, SettingThePathRewritesTheHeaderOnlyWhenItChanged) {
  log.SetArquivoLog(path);
  log.AdicionaLog({"Conectando"}, {"COM1"});
  struct stat antes {};
  ASSERT_EQ(::stat(path.c_str(), &antes), 0);
  TLog mesmoPrograma;
  mesmoPrograma.SetArquivoLog(path);
  struct stat depois {};
  ASSERT_EQ(::stat(path.c_str(), &depois), 0);
  // A file replaced by renaming a new one over it gets another inode, so an equal number shows
  // that the file was left in place.
  EXPECT_EQ(depois.st_ino, antes.st_ino) << "an unchanged header was written again";

  // A log of the older platform: Windows-1252 text and another program's header.
  fumetra::testing::WriteText(path, "[InfGerais]\r\nWindows=Windows 7\r\n[09/03/2016 10:00:00: 1]\r\nexcept=Fun\xE7\xE3o\r\n");
  TLog novoPrograma;
  novoPrograma.SetArquivoLog(path);
  novoPrograma.AdicionaLog({"except"}, {"Configura\xC3\xA7\xC3\xA3o"});
  const auto sections = ParseLog(ReadText(path));
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].pairs.size(), 3u);
  EXPECT_NE(sections[0].pairs[0].second, "Windows 7");
  // The old bytes E7 and E3 come back as the UTF-8 pairs C3 A7 and C3 A3. The older text is
  // converted along with the header, so the file does not mix two encodings once the new entry is
  // added.
  EXPECT_EQ(sections[1].pairs.at(0).second, "Fun\xC3\xA7\xC3\xA3o");
  EXPECT_EQ(sections[2].pairs.at(0).second, "Configura\xC3\xA7\xC3\xA3o");
}

TEST(LogCounter, WrapsAfter4294967294AndNamesSections) {
  EXPECT_EQ(TLog::ProximoContador(0), 1u);
  EXPECT_EQ(TLog::ProximoContador(4294967293u), 4294967294u);
  // The counter goes back to 0 one step before the 32-bit limit, so 4294967295 is never handed
  // out; given as input, it also leads to 0.
  EXPECT_EQ(TLog::ProximoContador(4294967294u), 0u);
  EXPECT_EQ(TLog::ProximoContador(4294967295u), 0u);
  EXPECT_EQ(TLog::NomeSecao(kWhen, 17), "10/03/2016 14:05:33: 17");
}

TEST(LogHeader, FileTimeInTwoSecondStepsAndEmptyForFoldersOrMissingFiles) {
  TempDir dir;
  const std::string file = dir / "Fumetra";
  fumetra::testing::WriteText(file, "x");
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so 2 is March. With tm_isdst at -1, mktime works
  // out daylight saving itself, and the local time read back is the same in any time zone.
  local.tm_year = 2016 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 10;
  local.tm_hour = 14;
  local.tm_min = 5;
  local.tm_sec = 33;
  local.tm_isdst = -1;
  const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimes(file.c_str(), times), 0);
  // The odd second is rounded down, from 33 to 32.
  EXPECT_EQ(fumetra::services::DataModificacaoArquivo(file), "10/03/2016 14:05:32");
  EXPECT_EQ(fumetra::services::DataModificacaoArquivo(dir.Path()), "");
  EXPECT_EQ(fumetra::services::DataModificacaoArquivo(dir / "missing"), "");
}

}  // namespace

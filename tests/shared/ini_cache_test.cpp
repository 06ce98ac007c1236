// INI files kept parsed between reads: served from memory while unchanged, read again after any
// change, however close in time and whatever its size.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

#include "ini/ini_cache.h"
#include "ini/ini_file.h"
#include "support/temp_tree.h"

namespace {

using fumetra::ini::IniFile;
using fumetra::ini::IniFilesParsedForTests;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

bool Antes(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Waits until the clock that stamps files has passed the file's stamps, as it has for every file
// not written in the last few milliseconds.
void Envelhece(const std::string& path) {
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  for (;;) {
    timespec agora{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &agora);
    if (Antes(st.st_mtim, agora) && Antes(st.st_ctim, agora)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

constexpr const char* kConteudo = "[Equipamento_K7]\r\nfLimiteLeiturasInstaveis=10\r\nfTimePurga=15000\r\n";

TEST(IniCache, AnUnchangedFileIsReadFromMemory) {
  TempDir dir;
  const std::string path = dir / "equipamento.ini";
  WriteText(path, kConteudo);
  Envelhece(path);
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("Equipamento_K7", "fLimiteLeiturasInstaveis", 0), 10);
  const uint64_t lidos = IniFilesParsedForTests();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(ini.ReadInteger("Equipamento_K7", "fTimePurga", 0), 15000);
  EXPECT_EQ(IniFilesParsedForTests(), lidos);
}

// Each change keeps the file's size and happens right after a read from memory, within the same
// second (usually the same clock tick) as that read.
TEST(IniCache, EveryChangeIsSeenAtTheNextRead) {
  struct Caso {
    const char* nome;
    std::function<void(const std::string& path)> muda;
    int32_t esperado;
  };
  const std::string novo = "[Equipamento_K7]\r\nfLimiteLeiturasInstaveis=20\r\nfTimePurga=15000\r\n";
  const Caso casos[] = {
      {"rewritten in place", [&](const std::string& p) { WriteText(p, novo); }, 20},
      {"replaced by a file carrying the old times",
       [&](const std::string& p) {
         struct stat antigo {};
         ASSERT_EQ(::stat(p.c_str(), &antigo), 0);
         WriteText(p + ".novo", novo);
         const timespec tempos[2] = {antigo.st_atim, antigo.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, (p + ".novo").c_str(), tempos, 0), 0);
         ASSERT_EQ(std::rename((p + ".novo").c_str(), p.c_str()), 0);
       },
       20},
      {"written through IniFile", [](const std::string& p) { ASSERT_TRUE(IniFile(p).WriteInteger("Equipamento_K7", "fLimiteLeiturasInstaveis", 20)); }, 20},
      {"written by another process (a plug-in's own copy of the configuration, or the station)",
       [](const std::string& p) {
         const pid_t filho = ::fork();
         if (filho == 0) _exit(IniFile(p).WriteInteger("Equipamento_K7", "fLimiteLeiturasInstaveis", 20) ? 0 : 1);
         int estado = 0;
         ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
         ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
       },
       20},
      {"deleted", [](const std::string& p) { ASSERT_EQ(std::remove(p.c_str()), 0); }, -1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TempDir dir;
    const std::string path = dir / "equipamento.ini";
    WriteText(path, kConteudo);
    Envelhece(path);
    const IniFile ini(path);
    ASSERT_EQ(ini.ReadInteger("Equipamento_K7", "fLimiteLeiturasInstaveis", -1), 10);
    ASSERT_EQ(ini.ReadInteger("Equipamento_K7", "fLimiteLeiturasInstaveis", -1), 10);  // from memory
    caso.muda(path);
    EXPECT_EQ(ini.ReadInteger("Equipamento_K7", "fLimiteLeiturasInstaveis", -1), caso.esperado);
  }
}

// Settings that only a hand edit changes may take a check of the file made in the same clock tick:
// a write of this process is still seen at once, another process's from the next tick on.
TEST(IniCache, ARecentCheckServesUntilTheNextTickOrAWriteOfThisProcess) {
  using fumetra::ini::ReadIniSnapshotRecent;
  TempDir dir;
  const std::string path = dir / "equipamento.ini";
  WriteText(path, kConteudo);
  Envelhece(path);
  const auto limite = [&] {
    return ReadIniSnapshotRecent(path).document->Value("Equipamento_K7", "fLimiteLeiturasInstaveis").value_or("");
  };
  ASSERT_EQ(limite(), "10");
  ASSERT_TRUE(IniFile(path).WriteInteger("Equipamento_K7", "fLimiteLeiturasInstaveis", 20));
  EXPECT_EQ(limite(), "20");

  const pid_t filho = ::fork();
  if (filho == 0) _exit(IniFile(path).WriteInteger("Equipamento_K7", "fLimiteLeiturasInstaveis", 30) ? 0 : 1);
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  timespec tique{};
  ::clock_getres(CLOCK_REALTIME_COARSE, &tique);
  std::this_thread::sleep_for(std::chrono::nanoseconds(2 * tique.tv_nsec));
  EXPECT_EQ(limite(), "30");
}

// A file changed in the same clock tick as it was read cannot be told apart by its stamps from a
// second change in that tick, so it is read again until it is older.
TEST(IniCache, AFileAsNewAsItsReadIsReadAgain) {
  TempDir dir;
  const std::string path = dir / "res_frm.ini";
  for (int valor = 1; valor <= 20; ++valor) {
    WriteText(path, "[Interrupcao]\r\nMotivo=" + std::to_string(valor % 10) + "\r\n");
    ASSERT_EQ(IniFile(path).ReadInteger("Interrupcao", "Motivo", -1), valor % 10);
  }
}

}  // namespace

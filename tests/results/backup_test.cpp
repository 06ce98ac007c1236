// Backups of the result store: archive names and their listing, the archive itself (checked with
// unzip), and restores, including archives that must be refused without touching the store.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "backup/archive_entry_path.h"
#include "backup/backup_error.h"
#include "backup/backup_name.h"
#include "backup/results_backup.h"
#include "fs/fault_hook.h"
#include "numbers/date_time.h"
#include "results_test_support.h"
#include "support/fake_runtime.h"
#include "support/temp_tree.h"

namespace fumetra::backup {
namespace {

using fumetra::testing::FakeRuntime;
using fumetra::testing::Quoted;
using fumetra::testing::ReadText;
using fumetra::testing::RunsClean;
using fumetra::testing::SnapshotTree;
using fumetra::testing::TempDir;
using fumetra::testing::ToolInstalled;
using fumetra::testing::WriteText;
namespace stdfs = std::filesystem;

numbers::DateTime Moment(int day, int month, int year, int hour, int minute, int second) {
  numbers::DateTimeParts parts;
  parts.day = day, parts.month = month, parts.year = year;
  parts.hour = hour, parts.minute = minute, parts.second = second;
  return numbers::EncodeDateTime(parts);
}

// An archive written entry by entry, for archives that the station would never write. Entries
// whose names are in `stored` are not compressed.
void WriteCraftedArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                         const std::set<std::string>& stored = {}) {
  stdfs::create_directories(stdfs::path(path).parent_path());
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, content] : entries) {
    zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0) << name;
    if (stored.count(name) != 0) {
      EXPECT_EQ(zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0), 0) << name;
    }
  }
  const bool written = zip_close(zip) == 0;
  if (!written) zip_discard(zip);
  ASSERT_TRUE(written) << path;
}

TEST(BackupNameTest, ArchiveNamesAndDateTextsMapBothWays) {
  EXPECT_EQ(NomeArquivoBackup(Moment(7, 3, 2016, 9, 5, 30)), "07d03d2016 09t05t30.bkp");
  EXPECT_EQ(ArquivoDaDataHora("07/03/2016 09:05:30"), "07d03d2016 09t05t30.bkp");
  EXPECT_EQ(DataHoraDoArquivo("07d03d2016 09t05t30.bkp"), "07/03/2016 09:05:30");

  // Only exact backup names (any letter case, a real date and time) are backups.
  const struct {
    const char* name;
    const char* dataHora;  // nullptr: not a backup
  } cases[] = {
      {"07D03D2016 09T05T30.BKP", "07/03/2016 09:05:30"},
      {"29d02d2016 23t59t59.Bkp", "29/02/2016 23:59:59"},
      {"7d03d2016 09t05t30.bkp", nullptr},
      {"07d03d2016 09t05t30.zip", nullptr},
      {"07d03d2016 09t05t30.bkp.tmp", nullptr},
      {"07d03d2016_09t05t30.bkp", nullptr},
      {"07/03/2016 09:05:30.bkp", nullptr},
      {"29d02d2015 10t00t00.bkp", nullptr},
      {"31d04d2016 10t00t00.bkp", nullptr},
      {"07d13d2016 10t00t00.bkp", nullptr},
      {"07d03d2016 24t00t00.bkp", nullptr},
      {"07d03d2016 10t60t00.bkp", nullptr},
      {"leia-me.txt", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto got = DataHoraDoArquivo(c.name);
    if (c.dataHora) {
      EXPECT_EQ(got, c.dataHora) << c.name;
    } else {
      EXPECT_FALSE(got) << c.name;
    }
  }
  // A date text that is not a backup's never becomes a path.
  for (const char* text : {"../../etc/passwd", "07/03/2016", "07/03/2016 09:05:30/..", "31/02/2016 09:05:30"}) {
    EXPECT_FALSE(ArquivoDaDataHora(text)) << text;
  }
}

TEST(BackupNameTest, NewestFirstWithEqualMomentsInTheirOrder) {
  std::vector<std::string> datas = {"01/02/2016 10:00:00", "05/01/2016 08:00:00", "01/02/2016 09:00:00",
                                    "31/12/2015 23:59:59", "01/02/2016 10:00:00"};
  OrdenaMaisRecentePrimeiro(datas);
  EXPECT_EQ(datas, (std::vector<std::string>{"01/02/2016 10:00:00", "01/02/2016 10:00:00", "01/02/2016 09:00:00",
                                             "05/01/2016 08:00:00", "31/12/2015 23:59:59"}));
}

TEST(ArchiveEntryPathTest, AbsoluteAndClimbingPathsAreRefused) {
  const struct {
    const char* name;
    const char* relative;  // nullptr: refused
    bool isDirectory;
  } cases[] = {
      {"indice.xml", "indice.xml", false},
      {"ABC1234_p/05_03_2016_d/14_07_09_t/geral.xml", "ABC1234_p/05_03_2016_d/14_07_09_t/geral.xml", false},
      {"ABC1234_p\\05_03_2016_d\\geral.xml", "ABC1234_p/05_03_2016_d/geral.xml", false},
      {"ABC1234_p/", "ABC1234_p", true},
      {"continuo\\", "continuo", true},
      {"./a//b", "a/b", false},
      {"a..b/c..", "a..b/c..", false},
      {"../evil.txt", nullptr, false},
      {"..\\evil.txt", nullptr, false},
      {"a/../../evil.txt", nullptr, false},
      {"a\\..\\..\\evil.txt", nullptr, false},
      {"a/..", nullptr, false},
      {"/etc/evil", nullptr, false},
      {"\\evil.txt", nullptr, false},
      {"C:\\evil.txt", nullptr, false},
      {"C:evil.txt", nullptr, false},
      {"./", nullptr, false},
      {"", nullptr, false},
  };
  for (const auto& c : cases) {
    const auto got = CheckArchiveEntryPath(c.name);
    if (!c.relative) {
      EXPECT_FALSE(got) << c.name;
      continue;
    }
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(got->relative, c.relative) << c.name;
    EXPECT_EQ(got->isDirectory, c.isDirectory) << c.name;
  }
}

// A result store with two official tests, the continuous test and the index, beside a backup
// folder; the clock stands at 7 March 2016, 09:05:30.
class ResultsBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteText(store + "/indice.xml", "<indice>1 2</indice>");
    for (const char* test : {"ABC1234_p/05_03_2016_d/14_07_09_t", "XYZ9876_p/06_03_2016_d/08_00_00_t"}) {
      for (const char* file : {"geral.xml", "info.xml", "inspecao.xml", "leituras.xml"}) {
        WriteText(store + "/" + test + "/" + file, std::string(test) + " " + file + " açúcar");
      }
    }
    WriteText(store + "/continuo/geral.xml", "continuo");
    stdfs::create_directories(store + "/vazia");
  }

  std::string ArchiveOf(const std::string& dataHora) const {
    return backup.PastaArquivos() + "/" + *ArquivoDaDataHora(dataHora);
  }

  // Restoring must fail with the store (and the folder around it) exactly as it was.
  void ExpectRefusedWithStoreUntouched(const std::string& dataHora, const std::string& why) {
    const auto before = SnapshotTree(dir.Path() + "/data");
    EXPECT_THROW(backup.RestauraBackup(dataHora), BackupError) << why;
    EXPECT_EQ(SnapshotTree(dir.Path() + "/data"), before) << why;
    EXPECT_FALSE(stdfs::exists(dir.Path() + "/evil.txt")) << why;
    EXPECT_FALSE(stdfs::exists(dir.Path() + "/data/evil.txt")) << why;
  }

  TempDir dir;
  FakeRuntime clock{1000, Moment(7, 3, 2016, 9, 5, 30)};
  std::string store = dir / "data/Resultados";
  // The folders in the stored form the configuration gives them.
  ResultsBackup backup{dir.Path() + "\\data\\resultados", dir.Path() + "\\backup varonel\\Fumetra Central", clock};
};

TEST_F(ResultsBackupTest, BackupArchivesEveryFileAndFolderDeflated) {
  ASSERT_TRUE(backup.SalvaBackup());
  const std::string archive = dir / "backup varonel/Fumetra Central/resultados/07d03d2016 09t05t30.bkp";
  ASSERT_TRUE(stdfs::exists(archive));
  EXPECT_EQ(backup.ReadDatasBakup(), std::vector<std::string>{"07/03/2016 09:05:30"});

  ASSERT_TRUE(ToolInstalled("unzip"));
  EXPECT_TRUE(RunsClean("unzip -tq " + Quoted(archive)));
  const std::string listing = dir / "listing.txt";
  ASSERT_EQ(std::system(("unzip -Z1 " + Quoted(archive) + " > " + Quoted(listing)).c_str()), 0);
  const std::string names = ReadText(listing);
  for (const char* name : {"indice.xml\n", "ABC1234_p/\n", "ABC1234_p/05_03_2016_d/\n",
                           "ABC1234_p/05_03_2016_d/14_07_09_t/\n", "ABC1234_p/05_03_2016_d/14_07_09_t/leituras.xml\n",
                           "XYZ9876_p/06_03_2016_d/08_00_00_t/geral.xml\n", "continuo/geral.xml\n", "vazia/\n"}) {
    EXPECT_NE(names.find(name), std::string::npos) << name << "in\n" << names;
  }
  ASSERT_EQ(std::system(("unzip -v " + Quoted(archive) + " > " + Quoted(listing)).c_str()), 0);
  EXPECT_NE(ReadText(listing).find("Defl:N"), std::string::npos) << ReadText(listing);  // deflate, normal level
}

TEST_F(ResultsBackupTest, ASecondBackupInTheSameSecondReplacesTheFirst) {
  ASSERT_TRUE(backup.SalvaBackup());
  WriteText(store + "/continuo/geral.xml", "segundo");
  clock.Advance(400);  // still 09:05:30
  ASSERT_TRUE(backup.SalvaBackup());
  EXPECT_EQ(backup.ReadDatasBakup(), std::vector<std::string>{"07/03/2016 09:05:30"});
  EXPECT_EQ(SnapshotTree(backup.PastaArquivos()).size(), 1u);  // no temporary file left beside it

  WriteText(store + "/continuo/geral.xml", "mudado");
  ASSERT_TRUE(backup.RestauraBackup("07/03/2016 09:05:30"));
  EXPECT_EQ(ReadText(store + "/continuo/geral.xml"), "segundo");
}

TEST_F(ResultsBackupTest, ListingSkipsFilesThatAreNotBackupsAndPutsTheNewestFirst) {
  EXPECT_TRUE(backup.ReadDatasBakup().empty());  // no folder yet
  for (const char* name : {"01d02d2016 10t00t00.bkp", "05d01d2016 08t00t00.bkp", "01D02D2016 09T00T00.BKP",
                           "leia-me.txt", "31d02d2016 10t00t00.bkp", "01d02d2016 10t00t00.bkp.part"}) {
    WriteText(backup.PastaArquivos() + "/" + name, "x");
  }
  stdfs::create_directories(backup.PastaArquivos() + "/02d02d2016 10t00t00.bkp");  // a folder is no backup
  EXPECT_EQ(backup.ReadDatasBakup(),
            (std::vector<std::string>{"01/02/2016 10:00:00", "01/02/2016 09:00:00", "05/01/2016 08:00:00"}));
}

TEST_F(ResultsBackupTest, RestoreBringsBackArchivedFilesAndKeepsNewOnes) {
  ASSERT_TRUE(backup.SalvaBackup());
  const auto archived = SnapshotTree(store);

  WriteText(store + "/ABC1234_p/05_03_2016_d/14_07_09_t/geral.xml", "editado");
  // The same length with other bytes (as a damaged disk block would leave it) is restored too.
  std::string damaged = ReadText(store + "/ABC1234_p/05_03_2016_d/14_07_09_t/info.xml");
  damaged[3] ^= 0x20;
  WriteText(store + "/ABC1234_p/05_03_2016_d/14_07_09_t/info.xml", damaged);
  stdfs::remove(store + "/XYZ9876_p/06_03_2016_d/08_00_00_t/leituras.xml");
  stdfs::remove_all(store + "/continuo");
  stdfs::remove_all(store + "/vazia");
  WriteText(store + "/indice.xml", "<indice>1 2 3</indice>");
  WriteText(store + "/NEW0001_p/08_03_2016_d/10_00_00_t/geral.xml", "novo teste");

  clock.Advance(60'000);
  ASSERT_TRUE(backup.SalvaBackup());  // a later backup that the restore must not pick
  ASSERT_EQ(backup.ReadDatasBakup().size(), 2u);
  ASSERT_TRUE(backup.RestauraBackup(backup.ReadDatasBakup().back()));

  auto expected = archived;
  expected["NEW0001_p"] = expected["NEW0001_p/08_03_2016_d"] = expected["NEW0001_p/08_03_2016_d/10_00_00_t"] =
      "<folder>";
  expected["NEW0001_p/08_03_2016_d/10_00_00_t/geral.xml"] = "novo teste";
  EXPECT_EQ(SnapshotTree(store), expected);
  // Nothing is left beside the store.
  EXPECT_EQ(SnapshotTree(dir.Path() + "/data").size(), SnapshotTree(store).size() + 1);
}

TEST_F(ResultsBackupTest, RestoreMatchesFolderNamesWithoutRegardToCase) {
  WriteCraftedArchive(ArchiveOf("01/02/2016 10:00:00"),
                      {{"abc1234_P\\05_03_2016_D\\14_07_09_T\\GERAL.XML", "do backup"}, {"Indice.xml", "indice"}});
  ASSERT_TRUE(backup.RestauraBackup("01/02/2016 10:00:00"));
  EXPECT_EQ(ReadText(store + "/ABC1234_p/05_03_2016_d/14_07_09_t/geral.xml"), "do backup");
  EXPECT_EQ(ReadText(store + "/indice.xml"), "indice");
  EXPECT_FALSE(stdfs::exists(store + "/abc1234_P"));
}

TEST_F(ResultsBackupTest, StoreFilesWhoseNamesDifferOnlyInCaseAreBothKept) {
  WriteText(store + "/vazia/Nota.txt", "maiúscula");
  WriteText(store + "/vazia/nota.txt", "minúscula");
  WriteCraftedArchive(ArchiveOf("01/02/2016 10:00:00"), {{"indice.xml", "indice"}});
  ASSERT_TRUE(backup.RestauraBackup("01/02/2016 10:00:00"));
  EXPECT_EQ(ReadText(store + "/vazia/Nota.txt"), "maiúscula");
  EXPECT_EQ(ReadText(store + "/vazia/nota.txt"), "minúscula");
}

// A file the store already holds with the archive's bytes is linked into the restored store, so the
// two share it until the old store is removed. An archive that holds the same path again (twice, or
// in another letter case) must replace that link, never write through it into the store's file: a
// restore that fails afterwards leaves the store exactly as it was.
TEST_F(ResultsBackupTest, AnEntryTheArchiveRepeatsNeverWritesThroughALinkIntoTheStore) {
  const std::string file = store + "/continuo/geral.xml";
  const std::string archive = ArchiveOf("01/02/2016 10:00:00");
  for (const char* repeated : {"CONTINUO/GERAL.XML", "continuo/geral.xml"}) {
    SCOPED_TRACE(repeated);
    WriteText(file, "continuo");
    // libzip refuses a name twice: the second entry gets a stand-in name of the same length,
    // which is then changed in the archive's bytes (headers and central directory alike).
    const std::string standIn = std::string(repeated).substr(0, std::string(repeated).size() - 1) + "#";
    WriteCraftedArchive(archive, {{"continuo/geral.xml", "continuo"}, {standIn, "do backup"}});
    std::string bytes = ReadText(archive);
    for (size_t at = bytes.find(standIn); at != std::string::npos; at = bytes.find(standIn, at)) {
      bytes.replace(at, standIn.size(), repeated);
    }
    WriteText(archive, bytes);

    fs::SetWriteFaultHookForTests(
        [](fs::WriteStep step, const std::string&) { return step != fs::WriteStep::SyncFileSystem; });
    ExpectRefusedWithStoreUntouched("01/02/2016 10:00:00", "failed before the swap");
    fs::SetWriteFaultHookForTests(nullptr);
    EXPECT_EQ(ReadText(file), "continuo");

    ASSERT_TRUE(backup.RestauraBackup("01/02/2016 10:00:00"));
    EXPECT_EQ(ReadText(file), "do backup");  // the later entry wins, as with unzip -o
  }
}

TEST_F(ResultsBackupTest, ArchivesThatWouldWriteOutsideTheStoreAreRefusedWhole) {
  // The harmless entry comes first: it must not be written either.
  const std::vector<std::vector<std::pair<std::string, std::string>>> archives = {
      {{"indice.xml", "trocado"}, {"../evil.txt", "x"}},
      {{"indice.xml", "trocado"}, {"..\\evil.txt", "x"}},
      {{"indice.xml", "trocado"}, {"continuo/../../../evil.txt", "x"}},
      {{"indice.xml", "trocado"}, {"continuo\\..\\..\\evil.txt", "x"}},
      {{"indice.xml", "trocado"}, {(dir / "evil.txt"), "x"}},
      {{"indice.xml", "trocado"}, {"C:\\evil.txt", "x"}},
  };
  for (const auto& entries : archives) {
    WriteCraftedArchive(ArchiveOf("01/02/2016 10:00:00"), entries);
    ExpectRefusedWithStoreUntouched("01/02/2016 10:00:00", entries.back().first);
  }
}

TEST_F(ResultsBackupTest, DamagedMissingOrConflictingArchivesLeaveTheStoreUntouched) {
  ASSERT_TRUE(backup.SalvaBackup());
  WriteText(store + "/indice.xml", "<indice>depois do backup</indice>");
  const std::string good = ReadText(ArchiveOf("07/03/2016 09:05:30"));

  WriteText(ArchiveOf("01/02/2016 10:00:00"), good.substr(0, good.size() / 2));
  ExpectRefusedWithStoreUntouched("01/02/2016 10:00:00", "truncated");

  WriteText(ArchiveOf("01/02/2016 10:00:00"), good.substr(0, good.size() - 10));
  ExpectRefusedWithStoreUntouched("01/02/2016 10:00:00", "end of central directory cut");

  // A changed byte inside the last entry's compressed data (found from its local header)
  // fails its checksum after the earlier entries have been extracted.
  std::string corrupted = good;
  const size_t lastLocalHeader = corrupted.rfind(std::string("PK\3\4", 4));
  ASSERT_NE(lastLocalHeader, std::string::npos);
  const size_t nameLength = uint8_t(corrupted[lastLocalHeader + 26]) | uint8_t(corrupted[lastLocalHeader + 27]) << 8;
  const size_t extraLength = uint8_t(corrupted[lastLocalHeader + 28]) | uint8_t(corrupted[lastLocalHeader + 29]) << 8;
  corrupted[lastLocalHeader + 30 + nameLength + extraLength + 2] ^= 0x55;
  WriteText(ArchiveOf("01/02/2016 10:00:00"), corrupted);
  ExpectRefusedWithStoreUntouched("01/02/2016 10:00:00", "corrupted data");

  WriteText(ArchiveOf("01/02/2016 10:00:00"), "not a zip archive at all");
  ExpectRefusedWithStoreUntouched("01/02/2016 10:00:00", "not an archive");

  ExpectRefusedWithStoreUntouched("02/02/2016 10:00:00", "missing archive");
  ExpectRefusedWithStoreUntouched("../../evil", "not a backup date");

  // A file of the archive where the store has a folder: refused before any file is replaced.
  WriteCraftedArchive(ArchiveOf("01/02/2016 10:00:00"), {{"indice.xml", "trocado"}, {"continuo", "arquivo"}});
  ExpectRefusedWithStoreUntouched("01/02/2016 10:00:00", "file over folder");
}

TEST_F(ResultsBackupTest, LargeDeflatedAndStoredEntriesAreRestoredWhole) {
  std::string noise(300000, '\0');
  std::mt19937 random(7);
  for (char& c : noise) c = static_cast<char>(random());
  std::string text;
  while (text.size() < 500000) text += "<ROW cod=\"1\" hc=\"" + std::to_string(text.size() % 997) + "\"/>\n";
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"grande/texto.xml", text}, {"grande/ruido.bin", noise}, {"guardado.xml", "sem compressão"}, {"vazio.xml", ""}};
  WriteCraftedArchive(ArchiveOf("01/02/2016 10:00:00"), entries, {"guardado.xml", "grande/ruido.bin"});
  ASSERT_TRUE(backup.RestauraBackup("01/02/2016 10:00:00"));
  for (const auto& [name, content] : entries) EXPECT_EQ(ReadText(store + "/" + name), content) << name;
}

TEST_F(ResultsBackupTest, RestoreIntoAStoreThatDoesNotExistYet) {
  ASSERT_TRUE(backup.SalvaBackup());
  const auto archived = SnapshotTree(store);
  stdfs::remove_all(store);
  ASSERT_TRUE(backup.RestauraBackup("07/03/2016 09:05:30"));
  EXPECT_EQ(SnapshotTree(dir / "data/resultados"), archived);  // a new folder takes the configured spelling
}

struct Attributes {
  mode_t mode;
  uid_t owner;
  gid_t group;
  bool operator==(const Attributes&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Attributes& a) {
  return out << std::oct << a.mode << std::dec << " " << a.owner << ":" << a.group;
}
Attributes AttributesOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return {static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

// The restored store is as open or as closed as the store was: each folder keeps its owner, group
// and mode, and a folder that only the archive has takes those of the folder it lies in, whatever
// the process's umask; with no store, the store takes those of the folder it is made in.
TEST_F(ResultsBackupTest, RestoreKeepsTheOwnerAndModeOfTheStoresFolders) {
  ASSERT_TRUE(backup.SalvaBackup());
  const bool root = ::geteuid() == 0;
  const struct {
    mode_t store;
    mode_t testFolder;  // one test's time folder, set apart
    bool otherOwner;    // the store belongs to another account (a privileged station only)
  } cases[] = {{0755, 0755, false}, {0750, 0750, false}, {02770, 0700, false}, {0750, 0755, true}};
  const mode_t umaskBefore = ::umask(077);
  for (const auto& c : cases) {
    if (c.otherOwner && !root) continue;
    SCOPED_TRACE(::testing::Message() << std::oct << c.store << " " << c.testFolder << " " << c.otherOwner);
    // The store as it stands: a plate folder that the archive does not have, and no continuous folder.
    stdfs::remove_all(store + "/continuo");
    stdfs::create_directories(store + "/NEW0001_p/08_03_2016_d");
    const std::string testFolder = store + "/ABC1234_p/05_03_2016_d/14_07_09_t";
    for (const std::string& folder : {store, store + "/ABC1234_p", store + "/ABC1234_p/05_03_2016_d",
                                      store + "/NEW0001_p", store + "/NEW0001_p/08_03_2016_d",
                                      store + "/XYZ9876_p", store + "/XYZ9876_p/06_03_2016_d",
                                      store + "/XYZ9876_p/06_03_2016_d/08_00_00_t", store + "/vazia"}) {
      ASSERT_EQ(::chmod(folder.c_str(), c.store), 0);
      if (root) {
        ASSERT_EQ(::lchown(folder.c_str(), c.otherOwner ? 4321 : 0, c.otherOwner ? 4322 : 0), 0);
      }
    }
    ASSERT_EQ(::chmod(testFolder.c_str(), c.testFolder), 0);
    if (root) {
      ASSERT_EQ(::lchown(testFolder.c_str(), 0, 0), 0);
    }
    const Attributes storeBefore = AttributesOf(store);
    const Attributes testFolderBefore = AttributesOf(testFolder);

    ASSERT_TRUE(backup.RestauraBackup("07/03/2016 09:05:30"));
    EXPECT_EQ(AttributesOf(store), storeBefore);
    EXPECT_EQ(AttributesOf(testFolder), testFolderBefore);
    EXPECT_EQ(AttributesOf(store + "/NEW0001_p/08_03_2016_d"), storeBefore);
    // Made from the archive alone, in the store's root.
    ASSERT_TRUE(stdfs::is_directory(store + "/continuo"));
    EXPECT_EQ(AttributesOf(store + "/continuo"), storeBefore);
  }

  // No store: it takes after the folder it is made in.
  ASSERT_EQ(::chmod((dir / "data").c_str(), 0751), 0);
  stdfs::remove_all(store);
  ASSERT_TRUE(backup.RestauraBackup("07/03/2016 09:05:30"));
  EXPECT_EQ(AttributesOf(dir / "data/resultados"), AttributesOf(dir / "data"));
  EXPECT_EQ(AttributesOf(dir / "data/resultados/ABC1234_p/05_03_2016_d"), AttributesOf(dir / "data"));
  ::umask(umaskBefore);
}

// What a restore that succeeded could not remove of the old store is said, and the next start
// removes it.
TEST_F(ResultsBackupTest, AnOldStoreThatCannotBeRemovedIsAWarningOfARestoreThatSucceeded) {
  ASSERT_TRUE(backup.SalvaBackup());
  const auto archived = SnapshotTree(store);
  WriteText(store + "/indice.xml", "mudado");
  fs::SetWriteFaultHookForTests([](fs::WriteStep step, const std::string& path) {
    return !(step == fs::WriteStep::RemoveFile && path.find("/.substituido-") != std::string::npos);
  });
  std::vector<std::string> avisos;
  const bool restored = backup.RestauraBackup("07/03/2016 09:05:30", &avisos);
  fs::SetWriteFaultHookForTests(nullptr);
  ASSERT_TRUE(restored);
  EXPECT_EQ(SnapshotTree(store), archived);
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_NE(avisos[0].find(dir.Path() + "/data/.substituido-"), std::string::npos) << avisos[0];

  const std::vector<std::string> found = backup.RecuperaOperacoesInterrompidas().lines;
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("removida"), std::string::npos) << found[0];
  EXPECT_EQ(SnapshotTree(dir.Path() + "/data").size(), SnapshotTree(store).size() + 1);
}

// A store that is a mount point cannot be swapped whole, so it is refused before anything is
// written, with the reason. Shown with a real tmpfs on the store, in a mount namespace of a child
// process (a privileged test run; elsewhere the mount cannot be made).
TEST_F(ResultsBackupTest, AStoreThatIsAMountPointIsRefusedWithTheReasonAndLeftUntouched) {
  ASSERT_TRUE(backup.SalvaBackup());
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    const auto answer = [&](const std::string& text) {
      const bool sent = ::write(pipeFds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
      ::_exit(sent ? 0 : 1);
    };
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("fumetra-teste", store.c_str(), "tmpfs", 0, "mode=0750") != 0) {
      answer("skip: " + std::string(std::strerror(errno)));
    }
    WriteText(store + "/indice.xml", "no volume");
    const auto before = SnapshotTree(dir.Path() + "/data");
    std::string outcome;
    try {
      backup.RestauraBackup("07/03/2016 09:05:30");
      outcome = "restored";
    } catch (const BackupError& e) {
      outcome = e.what();
    }
    if (SnapshotTree(dir.Path() + "/data") != before) outcome = "changed: " + outcome;
    answer(outcome);
  }
  ::close(pipeFds[1]);
  std::string outcome;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) outcome.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (outcome.rfind("skip: ", 0) == 0) GTEST_SKIP() << "no tmpfs can be mounted here: " << outcome;
  EXPECT_NE(outcome.find("ponto de montagem"), std::string::npos) << outcome;
  EXPECT_NE(outcome.find(store), std::string::npos) << outcome;
  EXPECT_EQ(outcome.find("changed"), std::string::npos) << outcome;
}

}  // namespace
}  // namespace fumetra::backup

// The restore and the backup interrupted at every file operation they make, once by a failure and
// once by the end of the process (a child that dies just before that operation). Afterwards the
// store is either untouched or wholly restored, the archive folder holds the old archive or the
// whole new one, and the next start leaves nothing of the interruption behind.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <set>

#include "backup/backup_error.h"
#include "backup/results_backup.h"
#include "numbers/date_time.h"
#include "recuperacao_partida.h"
#include "support/fake_runtime.h"
#include "support/resultados_exemplo.h"
#include "support/file_faults.h"
#include "support/temp_tree.h"

namespace fumetra::recuperacao {
namespace {

using fumetra::testing::ReadText;
using fumetra::testing::SnapshotTree;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;
using Tree = std::map<std::string, std::string>;
namespace stdfs = std::filesystem;

numbers::DateTime Moment(int day, int hour) {
  numbers::DateTimeParts parts;
  parts.day = day, parts.month = 3, parts.year = 2016, parts.hour = hour, parts.minute = 5, parts.second = 30;
  return numbers::EncodeDateTime(parts);
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  if (!stdfs::exists(folder)) return names;
  for (const auto& e : stdfs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The entries of an archive as SnapshotTree shows a folder; nothing when it does not open whole.
std::optional<Tree> ArchiveTree(const std::string& path) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip) return std::nullopt;
  Tree tree;
  bool whole = true;
  for (zip_int64_t i = 0; whole && i < zip_get_num_entries(zip, 0); ++i) {
    std::string name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
    if (name.back() == '/') {
      tree[name.substr(0, name.size() - 1)] = "<folder>";
      continue;
    }
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    std::string content;
    char buffer[4096];
    zip_int64_t n = 0;
    while (file && (n = zip_fread(file, buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<size_t>(n));
    whole = file && n == 0 && zip_fclose(file) == 0;
    tree[name] = content;
  }
  zip_discard(zip);
  if (!whole) return std::nullopt;
  return tree;
}

// An installation whose store changed since its last backup: a file of one test rewritten, one of
// another gone, a test saved after the backup. Every run starts from a fresh copy of it.
class InterruptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using fumetra::testing::TesteExemplo;
    const std::string store = pristine / "inst/data/Resultados";
    const TesteExemplo t1{1, "ABC1234", "Ana", "Aprovado", "05/03/2016 14:07:09", "Teste K7"};
    const TesteExemplo t2{2, "XYZ9876", "Rui", "Reprovado", "06/03/2016 08:00:00", "Teste K7"};
    const TesteExemplo t3{3, "NEW0001", "Bia", "Aprovado", "08/03/2016 10:00:00", "Teste K7"};
    fumetra::testing::GravaResultadosExemplo(store, {t1, t2});
    WriteText(store + "/continuo/geral.xml", "continuo");
    WriteText(pristine / "inst/data/conf/res_opcoes.ini", "[Geral]\r\n");
    fumetra::testing::FakeRuntime clock(1000, Moment(7, 9));
    ASSERT_TRUE(Backup(pristine.Path(), clock).SalvaBackup());

    // A complete test saved after the backup, which a restore keeps.
    fumetra::testing::GravaResultadosExemplo(store, {t3});
    stdfs::copy_file(fumetra::testing::StageDir() + "/data/conf/modelos_rel/inspecao.xml",
                     fumetra::testing::PastaExemplo(store, t3) + "/inspecao.xml");
    fumetra::testing::GravaIndiceExemplo(store, {t1, t2, t3});
    WriteText(fumetra::testing::PastaExemplo(store, t1) + "/leituras.xml", "reescrito depois do backup");
    stdfs::remove(fumetra::testing::PastaExemplo(store, t2) + "/leituras.xml");
    before = SnapshotTree(store);
  }

  static backup::ResultsBackup Backup(const std::string& root, runtime::Runtime& clock) {
    return backup::ResultsBackup(root + "\\inst\\data\\resultados", root + "\\backup varonel", clock);
  }
  // A fresh copy of the installation; returns its root.
  std::string FreshCopy(const std::string& name) {
    const std::string root = work / name;
    stdfs::remove_all(root);
    fumetra::testing::CopyTree(pristine.Path(), root);
    return root;
  }
  static std::string Store(const std::string& root) { return root + "/inst/data/Resultados"; }
  static std::string Archives(const std::string& root) { return root + "/backup varonel/resultados"; }
  // The next start.
  static std::vector<std::string> Restart(const std::string& root) {
    return RecuperaNaPartida({root + "/inst", root + "\\inst\\data\\resultados", root + "\\backup varonel"}).lines;
  }
  // Nothing of an interruption is left: only the store beside the configuration, only archives
  // in the archive folder, no temporary file anywhere.
  static void ExpectNoLeftovers(const std::string& root, const std::set<std::string>& archives) {
    EXPECT_EQ(Names(root + "/inst/data"), (std::set<std::string>{"Resultados", "conf"}));
    EXPECT_EQ(Names(Archives(root)), archives);
    for (const auto& [path, content] : SnapshotTree(root)) {
      EXPECT_EQ(path.find(".tmp-"), std::string::npos) << path;
    }
  }

  TempDir pristine, work;
  Tree before;
};

class RestoreInterruption : public InterruptionTest {
 protected:
  void SetUp() override {
    InterruptionTest::SetUp();
    const std::string root = FreshCopy("restaurado");
    ASSERT_TRUE(Restore(root));
    restored = SnapshotTree(Store(root));
    ASSERT_NE(restored, before);
    ASSERT_EQ(restored.count("NEW0001_p/08_03_2016_d/10_00_00_t/geral.xml"), 1u);  // kept
    operations = fumetra::testing::CountFileOperations([&] { Restore(FreshCopy("contagem")); });
    ASSERT_GT(operations, 20);
  }
  static bool Restore(const std::string& root) {
    return Backup(root, runtime::Current()).RestauraBackup("07/03/2016 09:05:30");
  }
  Tree restored;
  int operations = 0;
};

TEST_F(RestoreInterruption, AFailureAtAnyOperationLeavesTheStoreUntouched) {
  for (int n = 1; n <= operations; ++n) {
    const std::string root = FreshCopy("falha");
    bool restoredOk = false;
    const auto failure = fumetra::testing::RunFailingAt(n, [&] {
      try {
        restoredOk = Restore(root);
      } catch (const backup::BackupError&) {
      }
    });
    SCOPED_TRACE(::testing::Message() << "operation " << n << " (" << fumetra::testing::StepName(failure.step) << " "
                                      << failure.path << ")");
    ASSERT_TRUE(failure.reached);
    // Only the removal of the old store comes after the swap: the restore is done by then.
    EXPECT_EQ(SnapshotTree(Store(root)), restoredOk ? restored : before);
    Restart(root);
    EXPECT_EQ(SnapshotTree(Store(root)), restoredOk ? restored : before);
    ExpectNoLeftovers(root, {"07d03d2016 09t05t30.bkp"});
  }
}

TEST_F(RestoreInterruption, AKillAtAnyOperationLeavesTheStoreUntouchedOrWhollyRestoredAfterTheNextStart) {
  int untouched = 0, whole = 0;
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE(::testing::Message() << "killed before operation " << n);
    const std::string root = FreshCopy("morte");
    ASSERT_TRUE(fumetra::testing::RunKilledAt(n, [&] { Restore(root); }));
    Restart(root);
    const Tree after = SnapshotTree(Store(root));
    EXPECT_TRUE(after == before || after == restored);
    (after == before ? untouched : whole) += 1;
    ExpectNoLeftovers(root, {"07d03d2016 09t05t30.bkp"});
    // A second start finds only the test saved after the backup, which the restored index does not
    // name: complete, so it is kept (and said again).
    for (const std::string& line : Restart(root)) EXPECT_NE(line.find("mantido"), std::string::npos) << line;
  }
  EXPECT_GT(untouched, 0);
  EXPECT_GT(whole, 0);
}

class BackupInterruption : public InterruptionTest {
 protected:
  void SetUp() override {
    InterruptionTest::SetUp();
    // A backup in the same second as the one interrupted: it may only be replaced whole.
    oldArchive = ReadText(Archives(pristine.Path()) + "/07d03d2016 09t05t30.bkp");
    operations = fumetra::testing::CountFileOperations([&] { Save(FreshCopy("contagem")); });
    ASSERT_GT(operations, 5);
  }
  static bool Save(const std::string& root) {
    fumetra::testing::FakeRuntime clock(1000, Moment(7, 9));
    return Backup(root, clock).SalvaBackup();
  }
  // The archive is the old one or a whole archive of the store; true for the new one.
  bool ExpectOldOrWhole(const std::string& root) {
    const std::string path = Archives(root) + "/07d03d2016 09t05t30.bkp";
    if (ReadText(path) == oldArchive) return false;
    const auto tree = ArchiveTree(path);
    EXPECT_TRUE(tree) << "a damaged archive";
    if (tree) {
      EXPECT_EQ(*tree, before);
    }
    return true;
  }
  std::string oldArchive;
  int operations = 0;
};

TEST_F(BackupInterruption, AFailureAtAnyOperationReportsItAndLeavesTheOldArchive) {
  for (int n = 1; n <= operations; ++n) {
    const std::string root = FreshCopy("falha");
    bool saved = false, reported = false;
    const auto failure = fumetra::testing::RunFailingAt(n, [&] {
      try {
        saved = Save(root);
      } catch (const backup::BackupError&) {
        reported = true;
      }
    });
    SCOPED_TRACE(::testing::Message() << "operation " << n << " (" << fumetra::testing::StepName(failure.step) << ")");
    ASSERT_TRUE(failure.reached);
    EXPECT_TRUE(reported && !saved) << "every operation of a backup is needed for it to last";
    ExpectOldOrWhole(root);
    EXPECT_EQ(SnapshotTree(Store(root)), before);
    Restart(root);
    ExpectNoLeftovers(root, {"07d03d2016 09t05t30.bkp"});
  }
}

TEST_F(BackupInterruption, AKillAtAnyOperationLeavesTheOldArchiveOrTheWholeNewOne) {
  int old = 0, whole = 0;
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE(::testing::Message() << "killed before operation " << n);
    const std::string root = FreshCopy("morte");
    ASSERT_TRUE(fumetra::testing::RunKilledAt(n, [&] { Save(root); }));
    (ExpectOldOrWhole(root) ? whole : old) += 1;
    Restart(root);
    ExpectNoLeftovers(root, {"07d03d2016 09t05t30.bkp"});
    EXPECT_EQ(SnapshotTree(Store(root)), before);
  }
  EXPECT_GT(old, 0);
  EXPECT_GT(whole, 0);
}

}  // namespace
}  // namespace fumetra::recuperacao

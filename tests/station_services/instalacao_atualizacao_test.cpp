// The files of an update installed together or not at all: a failure or a crash at every file
// operation of the installation leaves the installation as it was, or (after the next start puts
// right what a crash left) wholly updated.
#include "atualizacao/instalacao_atualizacao.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "support/file_faults.h"
#include "support/temp_tree.h"

namespace fumetra::services::atualizacao {
namespace {

using fumetra::testing::ReadText;
using fumetra::testing::SnapshotTree;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;
using Tree = std::map<std::string, std::string>;
namespace stdfs = std::filesystem;

// Keeps the permission and special bits and drops the file type. A path that is missing gives 0,
// which matches no mode expected here.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// An installation with a program and a settings file; an update that replaces both and brings a
// plug-in in a folder the installation does not have yet.
class InstalacaoAtualizacaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteText(inst + "/bin/Fumetra_new", "programa 1");
    ::chmod((inst + "/bin/Fumetra_new").c_str(), 0750);
    WriteText(inst + "/data/conf/res_frm.ini", "[a]\r\nb=1\r\n");
    // Taken last, so it holds the finished installation. A snapshot maps paths to contents and has
    // no modes, which is why the tests check those through ModeOf.
    antes = Installation();
  }

  // The downloads, checked and flushed, as the update component leaves them.
  std::vector<TArquivoInstalado> Baixa() {
    WriteText(temp + "/1_Fumetra_new", "programa 2");
    WriteText(temp + "/2_Novo.so", "plug-in");
    WriteText(temp + "/3_res_frm.ini", "[a]\r\nb=2\r\n");
    // Each entry names the download, its target and the mode the target must end up with.
    return {{temp + "/1_Fumetra_new", inst + "/bin/Fumetra_new", 0750},
            {temp + "/2_Novo.so", inst + "/library/novos/Novo.so", 0755},
            {temp + "/3_res_frm.ini", inst + "/data/conf/res_frm.ini", 0644}};
  }

  // The installation without the update's temporary folder.
  Tree Installation() const {
    Tree tree = SnapshotTree(inst);
    // The prefix drops the folder and everything in it; bin itself stays in the tree.
    std::erase_if(tree, [](const auto& entry) { return entry.first.starts_with("bin/update_tmp"); });
    return tree;
  }
  // Built on antes, so any file the update does not name must come out unchanged. The two new
  // folders count as part of the update.
  Tree Updated() const {
    Tree tree = antes;
    tree["bin/Fumetra_new"] = "programa 2";
    tree["data/conf/res_frm.ini"] = "[a]\r\nb=2\r\n";
    tree["library"] = tree["library/novos"] = "<folder>";
    tree["library/novos/Novo.so"] = "plug-in";
    return tree;
  }
  // The temporary folder lies inside inst and goes with it, so every round of a loop starts
  // without leftovers of the last one.
  void Reset() {
    stdfs::remove_all(inst);
    SetUp();
  }

  // Must stay ahead of inst and temp, whose initial values are built from it.
  TempDir dir;
  std::string inst = dir / "inst";
  std::string temp = dir / "inst/bin/update_tmp";
  Tree antes;
};

TEST_F(InstalacaoAtualizacaoTest, EveryFileGoesInPlaceWithItsModeAndTheTemporaryFolderGoes) {
  const TResultadoInstalacao r = InstalaArquivos(temp, Baixa());
  EXPECT_EQ(r.erro, "");
  EXPECT_TRUE(r.avisos.empty());
  EXPECT_EQ(Installation(), Updated());
  EXPECT_EQ(ModeOf(inst + "/bin/Fumetra_new"), 0750u);
  EXPECT_EQ(ModeOf(inst + "/library/novos/Novo.so"), 0755u);
  EXPECT_FALSE(stdfs::exists(temp));
  EXPECT_TRUE(RecuperaInstalacaoInterrompida(temp).lines.empty()) << "nothing left for the next start";
}

TEST_F(InstalacaoAtualizacaoTest, ASecondFileThatFailsLeavesTheFirstAsItWas) {
  int renames = 0;
  fs::SetWriteFaultHookForTests([&](fs::WriteStep step, const std::string& path) {
    // Returning false makes the step fail. The counter goes up only when the path matches, so just
    // the first rename onto Novo.so fails and any later one is let through.
    return !(step == fs::WriteStep::Rename && path.ends_with("/library/novos/Novo.so") && ++renames == 1);
  });
  const TResultadoInstalacao r = InstalaArquivos(temp, Baixa());
  // Removed before the checks, so no later file operation of the test meets the hook.
  fs::SetWriteFaultHookForTests(nullptr);
  EXPECT_NE(r.erro.find("Novo.so"), std::string::npos) << r.erro;
  EXPECT_NE(r.erro.find("nada foi instalado"), std::string::npos) << r.erro;
  EXPECT_FALSE(r.pendente);
  EXPECT_EQ(Installation(), antes) << "the first file is the old program again, the new folders are gone";
  EXPECT_EQ(ModeOf(inst + "/bin/Fumetra_new"), 0750u);
}

TEST_F(InstalacaoAtualizacaoTest, TargetsThatCannotTakeTheirFileAreRefusedBeforeAnythingChanges) {
  const struct {
    const char* caso;
    std::function<void(std::vector<TArquivoInstalado>&)> muda;
    const char* motivo;
  } casos[] = {
      {"a folder in a target's place", [&](auto&) { stdfs::create_directories(inst + "/library/novos/Novo.so"); },
       "pasta"},
      {"one target twice", [&](auto& a) { a[2].destino = a[0].destino; }, "duas vezes"},
      {"a download that is not there", [&](auto& a) { stdfs::remove(a[1].baixado); }, "não existe"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Reset();
    std::vector<TArquivoInstalado> arquivos = Baixa();
    c.muda(arquivos);
    // Taken after the case has made its change, since the first case itself adds a folder to the
    // installation and antes would no longer match.
    const Tree before = Installation();
    const TResultadoInstalacao r = InstalaArquivos(temp, arquivos);
    EXPECT_NE(r.erro.find(c.motivo), std::string::npos) << r.erro;
    EXPECT_EQ(Installation(), before);
  }
}

TEST_F(InstalacaoAtualizacaoTest, AFailureAtAnyOperationInstallsEverythingOrNothing) {
  // A run without failures gives the number of operations; the loop then fails each of them once,
  // starting from a fresh installation.
  const int operations = fumetra::testing::CountFileOperations([&] { InstalaArquivos(temp, Baixa()); });
  // Guards against a count near zero, with which the loop would pass without testing much.
  ASSERT_GT(operations, 10);
  int nothing = 0;
  for (int n = 1; n <= operations; ++n) {
    Reset();
    // The downloads are written outside the failing run, so n counts only the operations of the
    // installation itself.
    const std::vector<TArquivoInstalado> arquivos = Baixa();
    TResultadoInstalacao r;
    const auto failure = fumetra::testing::RunFailingAt(n, [&] { r = InstalaArquivos(temp, arquivos); });
    SCOPED_TRACE(::testing::Message() << "operation " << n << " (" << fumetra::testing::StepName(failure.step) << " "
                                      << failure.path << ")");
    ASSERT_TRUE(failure.reached);
    // A failed operation need not fail the installation: removing the temporary folder can go
    // wrong after all files are in place. Then the update must be complete and a folder left
    // behind must come with a warning.
    if (r.erro.empty()) {
      EXPECT_EQ(Installation(), Updated());
      EXPECT_TRUE(!stdfs::exists(temp) || !r.avisos.empty()) << "a temporary folder left is said";
    } else {
      EXPECT_EQ(Installation(), antes) << r.erro;
      ++nothing;
    }
  }
  // At least one failure must have led back to the old state, or the branch above was never tried.
  EXPECT_GT(nothing, 0);
}

TEST_F(InstalacaoAtualizacaoTest, ACrashAtAnyOperationIsPutRightAtTheNextStart) {
  const int operations = fumetra::testing::CountFileOperations([&] { InstalaArquivos(temp, Baixa()); });
  int before = 0, after = 0;
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE(::testing::Message() << "killed before operation " << n);
    Reset();
    const std::vector<TArquivoInstalado> arquivos = Baixa();
    ASSERT_TRUE(fumetra::testing::RunKilledAt(n, [&] { InstalaArquivos(temp, arquivos); }));
    // Stands for the next start of the program. It has to settle the tree one way or the other,
    // and the temporary folder must be gone in both cases.
    RecuperaInstalacaoInterrompida(temp);
    const Tree tree = Installation();
    if (tree == antes) {
      ++before;
    } else {
      EXPECT_EQ(tree, Updated());
      ++after;
    }
    EXPECT_FALSE(stdfs::exists(temp));
  }
  // Both outcomes must occur over the whole loop, so that undoing and completing are each
  // exercised.
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);  // killed while the temporary folder was being removed
}

}  // namespace
}  // namespace fumetra::services::atualizacao

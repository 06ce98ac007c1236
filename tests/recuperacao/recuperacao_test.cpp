// The start-up recovery over an installation that holds a leftover of every kind an interrupted
// write can leave, beside files that look alike and must stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "datapacket/packet_reader.h"
#include "datapacket/packet_writer.h"
#include "fs/fault_hook.h"
#include "integrity/record_ck.h"
#include "pastas_de_teste.h"
#include "recuperacao_partida.h"
#include "support/resultados_exemplo.h"
#include "support/temp_tree.h"

namespace fumetra::recuperacao {
namespace {

using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;
namespace stdfs = std::filesystem;

// Holds an installation with one complete test, guardado, that its index names. Each test adds
// leftovers or damage, runs the recovery and checks both the report and the disk; guardado has to
// survive every run.
class RecuperacaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteText(inst + "/data/conf/res_opcoes.ini", "[Geral]\r\n");
    fumetra::testing::GravaResultadosExemplo(store, {guardado});
    CopiaInspecao(fumetra::testing::PastaExemplo(store, guardado));
  }
  // The test files as the plug-ins write them also hold inspecao.xml.
  void CopiaInspecao(const std::string& pasta) {
    // Overwriting is allowed because a test folder may already hold the file when it is prepared
    // again.
    stdfs::copy_file(fumetra::testing::StageDir() + "/data/conf/modelos_rel/inspecao.xml", pasta + "/inspecao.xml",
                     stdfs::copy_options::overwrite_existing);
  }
  // Gives only the log lines. A test that needs the failures calls RecuperaNaPartida itself.
  std::vector<std::string> Recupera() { return RecuperaNaPartida({inst, store, backup}).lines; }
  static std::set<std::string> Nomes(const std::string& pasta) {
    // Directory iteration has no fixed order, so the names go into a set before they are compared.
    std::set<std::string> nomes;
    for (const auto& e : stdfs::directory_iterator(pasta)) nomes.insert(e.path().filename().string());
    return nomes;
  }
  // Matches a fragment anywhere in a line, so tests depend on the paths and key words of the
  // report and not on its full wording.
  static bool Cita(const std::vector<std::string>& relatorio, const std::string& parte) {
    for (const std::string& linha : relatorio) {
      if (linha.find(parte) != std::string::npos) return true;
    }
    return false;
  }

  // Must stay the first member: inst, store and backup are initialised from it, and members are
  // initialised in the order they are declared.
  TempDir dir;
  std::string inst = dir / "inst";
  std::string store = dir / "inst/data/Resultados";
  std::string backup = dir / "backup varonel";
  // Plate, date and time give the folder: ABC1234 on 05/03/2016 at 14:07:09 is
  // ABC1234_p/05_03_2016_d/14_07_09_t under the store.
  fumetra::testing::TesteExemplo guardado{1, "ABC1234", "Ana", "Aprovado", "05/03/2016 14:07:09", "Teste K7"};
};

TEST_F(RecuperacaoTest, EveryKindOfLeftoverIsRemovedAndLoggedAndLookAlikesStay) {
  // Leftovers.
  const std::string pastaGuardada = fumetra::testing::PastaExemplo(store, guardado);
  // Most follow one pattern: a dot, the target's name, ".tmp-" and six letters or digits. The last
  // has no leading dot, just the archive's name followed by a dot and six characters.
  const std::vector<std::string> sobras = {
      inst + "/data/conf/.res_opcoes.ini.tmp-a1B2c3",
      inst + "/data/personal/.SelVeic.ini.tmp-000000",
      inst + "/imgs/.oficina.jpg.tmp-qwErty",
      inst + "/bin/Log/.log.ini.tmp-AAAAAA",
      store + "/.indice.xml.tmp-zzzzzz",
      pastaGuardada + "/.geral.xml.tmp-123abc",
      store + "/continuo/.leituras.xml.tmp-XyZ123",
      backup + "/resultados/.07d03d2016 09t05t30.bkp.tmp-abc123",
      backup + "/resultados/07d03d2016 09t05t30.bkp.Ab12Cd",
  };
  for (const std::string& f : sobras) WriteText(f, "meio arquivo");
  // A restore unpacks into a folder of its own beside the store, so a whole folder can be left
  // over and not only single files.
  WriteText(dir / "inst/data/.restauracao-Resultados-k3J9aa/indice.xml", "extraído pela metade");
  // An interrupted save: the templates of a test folder that no index record names.
  const std::string incompleta = store + "/XYZ9876_p/06_03_2016_d/08_00_00_t";
  stdfs::create_directories(incompleta);
  // inspecao.xml alone does not make a complete test, so with no index record this folder counts
  // as an interrupted save.
  CopiaInspecao(incompleta);
  // Look-alikes that belong to the installation.
  const std::vector<std::string> ficam = {
      inst + "/data/conf/res_opcoes.ini", inst + "/data/conf/.oculto", inst + "/data/conf/a.tmp-abc123",
      backup + "/resultados/07d03d2016 09t05t30.bkp", backup + "/resultados/leia-me.txt.Ab12Cd",
      store + "/vazia/.x.tmp-abcdefg"};
  // The look-alikes each miss the pattern somewhere: .oculto has no ".tmp-", a.tmp-abc123 no
  // leading dot, leia-me.txt.Ab12Cd is not an archive, and abcdefg is seven characters instead of
  // six.
  for (const std::string& f : ficam) {
    // res_opcoes.ini is already there from the fixture and keeps its real content.
    if (!stdfs::exists(f)) WriteText(f, "fica");
  }

  const std::vector<std::string> relatorio = Recupera();
  for (const std::string& f : sobras) {
    EXPECT_FALSE(stdfs::exists(f)) << f;
    EXPECT_TRUE(Cita(relatorio, f)) << f;
  }
  EXPECT_FALSE(stdfs::exists(dir / "inst/data/.restauracao-Resultados-k3J9aa"));
  EXPECT_FALSE(stdfs::exists(store + "/XYZ9876_p")) << "the plate and date folders the save made go too";
  EXPECT_TRUE(Cita(relatorio, incompleta));
  for (const std::string& f : ficam) EXPECT_TRUE(stdfs::exists(f)) << f;
  EXPECT_TRUE(stdfs::exists(pastaGuardada + "/geral.xml"));
  // Nine leftover files plus the restore folder and the unfinished test make eleven lines. The
  // emptied plate and date folders get no line of their own, and nothing else is reported.
  EXPECT_EQ(relatorio.size(), sobras.size() + 2);

  EXPECT_TRUE(Recupera().empty()) << "a second start finds nothing";
}

// What the recovery cannot remove is logged like the rest and set apart for the operator.
TEST_F(RecuperacaoTest, LeftoversThatCannotBeRemovedAreSetApartForTheOperator) {
  const std::string sobra = inst + "/data/conf/.res_opcoes.ini.tmp-a1B2c3";
  const std::string incompleta = store + "/XYZ9876_p/06_03_2016_d/08_00_00_t";
  WriteText(sobra, "meio arquivo");
  stdfs::create_directories(incompleta);
  CopiaInspecao(incompleta);
  // False makes the step fail. The prefix test covers every file inside the unfinished test
  // folder, while the temporary file is matched by its exact path.
  fumetra::fs::SetWriteFaultHookForTests([&](fumetra::fs::WriteStep step, const std::string& path) {
    return !(step == fumetra::fs::WriteStep::RemoveFile && (path == sobra || path.starts_with(incompleta)));
  });
  // Called directly because Recupera would drop the failures list.
  const fumetra::fs::CleanupReport relatorio = RecuperaNaPartida({inst, store, backup});
  // Cleared before the second recovery, which has to be able to remove what this one could not.
  fumetra::fs::SetWriteFaultHookForTests(nullptr);
  // One failure for each leftover: the folder counts once, whatever it holds.
  ASSERT_EQ(relatorio.failures.size(), 2u);
  EXPECT_TRUE(Cita(relatorio.failures, sobra));
  EXPECT_TRUE(Cita(relatorio.failures, incompleta));
  // Failures are a part of the log and not a separate channel, so each one must also appear among
  // the lines.
  for (const std::string& falha : relatorio.failures) EXPECT_TRUE(Cita(relatorio.lines, falha));
  EXPECT_TRUE(stdfs::exists(sobra));
  EXPECT_TRUE(Recupera().size() == 2u) << "the next start finds both again, and removes them";
  EXPECT_FALSE(stdfs::exists(sobra));
}

TEST_F(RecuperacaoTest, ACompleteTestThatTheIndexLostIsKeptAndLogged) {
  // The save wrote every file of the test and died before the index.
  const fumetra::testing::TesteExemplo perdido{2, "NEW0001", "Bia", "Reprovado", "08/03/2016 10:00:00", "Teste K7"};
  fumetra::testing::GravaResultadosExemplo(store, {perdido});
  CopiaInspecao(fumetra::testing::PastaExemplo(store, perdido));
  // Rewriting the index with guardado alone leaves the new test's folder whole but unnamed, as if
  // the save had stopped just before the index.
  fumetra::testing::GravaIndiceExemplo(store, {guardado});
  const auto antes = fumetra::testing::SnapshotTree(store);

  const std::vector<std::string> relatorio = Recupera();
  // The snapshot covers the whole store, so this also shows that recovery does not add the missing
  // record to the index.
  EXPECT_EQ(fumetra::testing::SnapshotTree(store), antes);
  ASSERT_EQ(relatorio.size(), 1u);
  EXPECT_NE(relatorio[0].find("mantido"), std::string::npos);
  EXPECT_NE(relatorio[0].find(fumetra::testing::PastaExemplo(store, perdido)), std::string::npos);

  // A changed value breaks its integrity code: no longer a complete measured test.
  const std::string geral = fumetra::testing::PastaExemplo(store, perdido) + "/geral.xml";
  std::string texto = ReadText(geral);
  // Both words have nine characters, so the file keeps its length and stays well formed; only the
  // integrity code can reveal the change.
  texto.replace(texto.find("Reprovado"), 9, "Aprovado!");
  WriteText(geral, texto);
  EXPECT_FALSE(TesteCompleto(fumetra::testing::PastaExemplo(store, perdido)));
}

// A save that ended before the index always leaves its folder short of something: the templates
// it copies first read as files, but only the files it wrote carry the test's records.
TEST_F(RecuperacaoTest, AnUnindexedFolderLackingAnyFileOfItsTestIsRemoved) {
  const fumetra::testing::TesteExemplo perdido{2, "NEW0001", "Bia", "Reprovado", "08/03/2016 10:00:00", "Teste K7"};
  const std::string pasta = fumetra::testing::PastaExemplo(store, perdido);
  const std::string modelos = fumetra::testing::StageDir() + "/data/conf/modelos_rel/";
  const auto modelo = [&](const char* de, const char* para) {
    // The inner lambda copies what it uses, because it runs later, from the table, after the call
    // that built it has returned.
    return [=] { stdfs::copy_file(modelos + de, pasta + "/" + para, stdfs::copy_options::overwrite_existing); };
  };
  const auto apaga = [&](const char* arquivo) { return [=] { stdfs::remove(pasta + "/" + arquivo); }; };
  // Each case damages one thing in an otherwise complete folder: a file is missing, or a bare
  // template stands where a written file belongs.
  const struct {
    const char* caso;
    std::function<void()> estraga;
  } casos[] = {
      {"no leituras.xml", apaga("leituras.xml")},
      {"leituras.xml as copied, never written", modelo("leituras_k7.xml", "leituras.xml")},
      {"info.xml as copied, never written", modelo("info.xml", "info.xml")},
      {"no inspecao.xml", apaga("inspecao.xml")},
      {"no info.xml", apaga("info.xml")},
      {"the average over the exhausts begun, never written", modelo("leituras_media_k7.xml", "leituras_media.xml")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Every case starts from a new folder, so damage from one cannot carry over into the next even
    // if a check failed.
    stdfs::remove_all(store + "/NEW0001_p");
    fumetra::testing::GravaResultadosExemplo(store, {perdido});
    CopiaInspecao(pasta);
    // Has to come after the results are written, so that the index names only guardado and the
    // folder is judged by its content.
    fumetra::testing::GravaIndiceExemplo(store, {guardado});
    // Shows that the folder is complete before the damage, so the removal below can only be due to
    // this case.
    ASSERT_TRUE(TesteCompleto(pasta));
    c.estraga();

    const std::vector<std::string> relatorio = Recupera();
    // The plate folder is checked, not just the test's own: parents left empty by the removal go
    // as well.
    EXPECT_FALSE(stdfs::exists(store + "/NEW0001_p"));
    EXPECT_TRUE(Cita(relatorio, "removida: " + pasta));
    EXPECT_TRUE(stdfs::exists(fumetra::testing::PastaExemplo(store, guardado) + "/leituras.xml"));
  }
}

TEST_F(RecuperacaoTest, TheAverageOverTheExhaustsCountsOnlyWhereTheFolderHasIt) {
  const fumetra::testing::TesteExemplo perdido{2, "NEW0001", "Bia", "Reprovado", "08/03/2016 10:00:00", "Teste K7"};
  const std::string pasta = fumetra::testing::PastaExemplo(store, perdido);
  fumetra::testing::GravaResultadosExemplo(store, {perdido});
  CopiaInspecao(pasta);
  fumetra::testing::GravaIndiceExemplo(store, {guardado});
  // A gas test judged on the average: its file written and stamped like the others.
  datapacket::DataPacket media =
      datapacket::LoadDataPacket(fumetra::testing::StageDir() + "/data/conf/modelos_rel/leituras_media_k7.xml");
  // The template has the fields but not this test's record, so a row with the test's cod is added
  // before saving.
  const size_t linha = media.AppendRow();
  media.SetInteger(linha, media.FieldIndex("cod"), perdido.cod);
  media.SetText(linha, media.FieldIndex("combust"), "Gasolina");
  datapacket::SaveDataPacket(media, pasta + "/leituras_media.xml");
  // Comes after the save because the stamp is made on the file, for the cod of the test it belongs
  // to.
  integrity::GravaCK(pasta + "/leituras_media.xml", perdido.cod);
  EXPECT_TRUE(TesteCompleto(pasta));
  // Inspection answers of another test are not this test's.
  datapacket::DataPacket inspecao = datapacket::LoadDataPacket(pasta + "/inspecao.xml");
  // The new row carries cod 9 while the test has cod 2, which is enough to make the whole folder
  // incomplete.
  inspecao.SetInteger(inspecao.AppendRow(), inspecao.FieldIndex("cod"), 9);
  datapacket::SaveDataPacket(inspecao, pasta + "/inspecao.xml");
  EXPECT_FALSE(TesteCompleto(pasta));
}

// The search deletes a test by taking its record out of the index and renaming its geral.xml; its
// other files stay, and so they do at the next start.
TEST_F(RecuperacaoTest, ATestDeletedThroughTheSearchKeepsItsFiles) {
  const fumetra::testing::TesteExemplo apagado{2, "NEW0001", "Bia", "Reprovado", "08/03/2016 10:00:00", "Teste K7"};
  const std::string pasta = fumetra::testing::PastaExemplo(store, apagado);
  fumetra::testing::GravaResultadosExemplo(store, {apagado});
  // The renamed file is what sets a deleted test apart from an interrupted save; both are folders
  // without an index record or a geral.xml.
  stdfs::rename(pasta + "/geral.xml", pasta + "/geral_old.xml");
  fumetra::testing::GravaIndiceExemplo(store, {guardado});
  const auto antes = fumetra::testing::SnapshotTree(store);
  // Not even a "mantido" line is expected, unlike for a complete test that the index lost.
  EXPECT_TRUE(Recupera().empty());
  EXPECT_EQ(fumetra::testing::SnapshotTree(store), antes);
}

TEST_F(RecuperacaoTest, WithoutAReadableIndexNoTestFolderIsJudged) {
  const std::string incompleta = store + "/XYZ9876_p/06_03_2016_d/08_00_00_t";
  stdfs::create_directories(incompleta);
  for (const char* indice : {"", "<DATAPACKET><quebrado"}) {
    // The index is either replaced by XML that breaks off or taken away; recovery must treat both
    // alike.
    if (*indice) WriteText(store + "/indice.xml", indice);
    else stdfs::remove(store + "/indice.xml");
    const std::vector<std::string> relatorio = Recupera();
    // With a readable index this empty, unnamed folder would be removed. Without one nothing tells
    // which tests are indexed, so it stays and the report says that the check was not made.
    EXPECT_TRUE(stdfs::exists(incompleta)) << indice;
    EXPECT_TRUE(stdfs::exists(fumetra::testing::PastaExemplo(store, guardado)));
    EXPECT_TRUE(Cita(relatorio, "não foram verificadas")) << indice;
  }
}

TEST_F(RecuperacaoTest, ARestoreInterruptedBetweenItsRenamesGetsTheStoreBack) {
  const auto antes = fumetra::testing::SnapshotTree(store);
  // The state after the first rename: the old store is set aside and the unpacked one has not yet
  // taken its name.
  stdfs::rename(store, dir / "inst/data/.substituido-Resultados-Q1w2E3");
  WriteText(dir / "inst/data/.restauracao-Resultados-R4t5Y6/indice.xml", "restaurado");
  stdfs::create_directories(store);  // an empty folder under the store's name does not count

  const std::vector<std::string> relatorio = Recupera();
  // The old store comes back, not the unpacked one, whose indice.xml would read "restaurado".
  EXPECT_EQ(fumetra::testing::SnapshotTree(store), antes);
  EXPECT_EQ(Nomes(dir / "inst/data"), (std::set<std::string>{"Resultados", "conf"})) << "nothing beside the store";
  EXPECT_TRUE(Cita(relatorio, "recolocada"));

  // After the second rename the restored store stays and the old one aside goes.
  stdfs::create_directories(dir / "inst/data/.substituido-Resultados-Q1w2E3/velho");
  EXPECT_TRUE(Cita(Recupera(), "substituída"));
  EXPECT_EQ(fumetra::testing::SnapshotTree(store), antes);
  EXPECT_FALSE(stdfs::exists(dir / "inst/data/.substituido-Resultados-Q1w2E3"));
}

}  // namespace
}  // namespace fumetra::recuperacao

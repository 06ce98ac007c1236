/*
 * Exercises the configuration store on a temporary copy of a sample installation. Tests change the
 * ini files through separate IniFile objects and then ask the store, which shows what it loads in
 * ReadConf, what it keeps after the first read and what it looks up at each use. Writes are
 * checked the other way round, by reading the file or by opening a second store on the same
 * folder. Stored paths keep the root as given and use backslashes below it, while the test's own
 * file access uses forward slashes.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "config/conf_geral.h"
#include "config/dados_oficina_ini.h"
#include "ini/ini_cache.h"
#include "ini/ini_file.h"
#include "support/temp_tree.h"

using fumetra::config::TConfGeral;
using fumetra::domain::TDadosEquip;
using fumetra::domain::TEquipamento;
using fumetra::ini::IniFile;
using fumetra::testing::CopyStage;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

namespace {

// The sample installation holds several regulations; the tests look at Cendoro's.
const fumetra::domain::TNorma* NormaDaPasta(const TConfGeral& conf, const std::string& relativa) {
  for (const auto& norma : conf.Normas()) {
    // The comparison is exact, so callers pass the folder as it is spelled on disk. An unknown
    // folder gives null, hence the ASSERT_NE before each use of the result.
    if (norma.DiretorioRelativo == relativa) return &norma;
  }
  return nullptr;
}

// A copy of the staged installation with a configuration store on it.
class ConfGeralTest : public ::testing::Test {
 protected:
  // Sets the folder without calling ReadConf, so a test can edit the files first and decide itself
  // when they are loaded.
  ConfGeralTest() : root(CopyStage(dir)) { conf.SetDirInstalacao(root); }

  // These three open the files independently of conf, so a test can change or inspect them behind
  // the store's back.
  IniFile Opcoes() const { return IniFile(root + "/data/conf/res_opcoes.ini"); }
  IniFile Equipamento() const { return IniFile(root + "/data/conf/equipamento.ini"); }
  IniFile Empresa() const { return IniFile(root + "/data/conf/empresa.ini"); }

  // The declaration order matters: root is computed from dir in the constructor, and members are
  // initialised in this order. Destruction runs backwards, so the temporary folder outlives the
  // store.
  TempDir dir;
  std::string root;
  TConfGeral conf;
};

TEST_F(ConfGeralTest, ReadsTheSampleInstallation) {
  conf.ReadConf();
  EXPECT_EQ(conf.Regional().Idioma, "Portugu\xC3\xAAs");
  EXPECT_EQ(conf.Regional().SiglaIdioma(), "PT");
  EXPECT_EQ(conf.IniSelVeic(), root + "\\data\\personal\\SelVeic.ini");
  EXPECT_EQ(conf.DirNormas(), root + "\\data\\Normas");
  EXPECT_EQ(conf.DirResultados(), root + "\\data\\Resultados");

  const auto& norma = conf.Regional().NormaAtual;
  EXPECT_EQ(norma.DiretorioRelativo, "\\data\\Normas\\Cendoro");
  EXPECT_EQ(norma.Diretorio, root + "\\data\\Normas\\Cendoro");
  EXPECT_EQ(norma.Dll, root + "\\library\\Cendoro.dll");
  EXPECT_EQ(norma.Descricao, "Cendoro - inspe\xC3\xA7\xC3\xA3o veicular");
  EXPECT_TRUE(norma.eqK7);
  EXPECT_TRUE(norma.eqOpacimetro);
  // The array is indexed by instrument: 1 holds the parameter file of the K7.
  EXPECT_EQ(norma.Parametros[1], norma.Diretorio + "\\Geral\\ParamsK7.ini");

  const auto* cendoro = NormaDaPasta(conf, norma.DiretorioRelativo);
  ASSERT_NE(cendoro, nullptr);
  EXPECT_EQ(cendoro->Descricao, norma.Descricao);

  ASSERT_EQ(conf.Combustiveis().Count(), 4);
  EXPECT_EQ(conf.GetCombIndex(0)->Descricao, "Gasolina");
  EXPECT_DOUBLE_EQ(conf.GetCombIndex(0)->AF_Ideal, 14.7);
  EXPECT_EQ(conf.GetCombIndex(3)->Descricao, "Diesel");
  EXPECT_EQ(conf.GetCombIndex(4), nullptr);

  EXPECT_EQ(conf.Equipamento(), TEquipamento::eqK7);
  EXPECT_EQ(conf.DirEquip(), "\\K7");
  EXPECT_EQ(conf.NomeEquipamento(), "K7");
  EXPECT_EQ(conf.OEM().dir_empresa, "Varonel");
  EXPECT_EQ(conf.TimePurga(), 15000);
}

TEST_F(ConfGeralTest, LanguageIsReadBeforeTheRegulationsAndFuels) {
  // The language decides which description key is used. Were it read after the regulations or the
  // fuels, the English texts expected below would not appear.
  ASSERT_TRUE(Opcoes().WriteString("regional", "idioma", "English"));
  conf.ReadConf();
  EXPECT_EQ(conf.Regional().NormaAtual.Descricao, "Cendoro - vehicle inspection");
  ASSERT_NE(NormaDaPasta(conf, "\\data\\Normas\\Cendoro"), nullptr);
  EXPECT_EQ(NormaDaPasta(conf, "\\data\\Normas\\Cendoro")->Descricao, "Cendoro - vehicle inspection");
  EXPECT_EQ(conf.Combustiveis().CodeToDescricao(1), "Petrol");
  // SetIdioma writes the file and the kept language; nothing else is reloaded.
  EXPECT_TRUE(conf.SetIdioma("Espa\xC3\xB1ol"));
  EXPECT_EQ(conf.Regional().SiglaIdioma(), "ES");
  EXPECT_EQ(conf.Combustiveis().CodeToDescricao(1), "Petrol");
  EXPECT_EQ(Opcoes().ReadString("regional", "idioma", ""), "Espa\xC3\xB1ol");
}

TEST_F(ConfGeralTest, InstrumentIsReadWhileNoneAndKeptOnceSet) {
  ASSERT_TRUE(Opcoes().DeleteKey("Geral", "Equipamento"));
  EXPECT_EQ(conf.Equipamento(), TEquipamento::eqNil);
  // The read itself stored the 0: asking for a missing instrument creates the key.
  EXPECT_EQ(Opcoes().ReadString("Geral", "Equipamento", "missing"), "0");
  // Still none: the file is read again at every access.
  ASSERT_TRUE(Opcoes().WriteInteger("Geral", "Equipamento", 2));
  EXPECT_EQ(conf.Equipamento(), TEquipamento::eqOpacimetro);
  // Kept now: edits of the file are not seen.
  ASSERT_TRUE(Opcoes().WriteInteger("Geral", "Equipamento", 1));
  EXPECT_EQ(conf.Equipamento(), TEquipamento::eqOpacimetro);

  TConfGeral other;
  other.SetDirInstalacao(root);
  // Setting the instrument both writes the file and keeps the value, so the 1 written to the file
  // afterwards goes unnoticed by this store.
  EXPECT_TRUE(other.SetEquipamento(TEquipamento::eqOpacimetro));
  EXPECT_EQ(Opcoes().ReadInteger("Geral", "Equipamento", -1), 2);
  ASSERT_TRUE(Opcoes().WriteInteger("Geral", "Equipamento", 1));
  EXPECT_EQ(other.Equipamento(), TEquipamento::eqOpacimetro);
}

TEST_F(ConfGeralTest, InstrumentOutsideTheEnumerationReadsAsNone) {
  // One value just past the last instrument, one below zero, one far outside and one that is no
  // number: all are treated as no instrument.
  for (const char* stored : {"3", "-1", "255", "abc"}) {
    ASSERT_TRUE(Opcoes().WriteString("Geral", "Equipamento", stored));
    TConfGeral fresh;
    fresh.SetDirInstalacao(root);
    EXPECT_EQ(fresh.Equipamento(), TEquipamento::eqNil) << stored;
    // With no instrument the folder name is empty and the separator stands alone.
    EXPECT_EQ(fresh.DirEquip(), "\\") << stored;
    // The invalid entry was replaced in the file as a side effect of reading it.
    EXPECT_EQ(Opcoes().ReadString("Geral", "Equipamento", ""), "0") << stored;
  }
}

TEST_F(ConfGeralTest, TimingsAreReadAtEveryUseFromTheInstrumentsSection) {
  // The expected value comes from the file itself, with the default as fallback, so the check
  // holds whatever time the sample contains.
  EXPECT_EQ(conf.TimeAutoZero(), Equipamento().ReadInteger("Equipamento_K7", "fTimeAutoZero", 60000));
  ASSERT_TRUE(Equipamento().WriteInteger("Equipamento_K7", "fTimeEstabilidade", 1234));
  EXPECT_EQ(conf.TimeEstabilidade(), 1234);
  EXPECT_TRUE(conf.SetTimePurga(4321));
  EXPECT_EQ(Equipamento().ReadInteger("Equipamento_K7", "fTimePurga", 0), 4321);
  EXPECT_EQ(conf.TimePurga(), 4321);

  // No instrument: the section "Equipamento_" alone, and every default when it is missing.
  ASSERT_TRUE(Opcoes().WriteInteger("Geral", "Equipamento", 0));
  // A new store is needed because conf has already kept the K7 and would not notice the 0 just
  // written.
  TConfGeral none;
  none.SetDirInstalacao(root);
  ASSERT_TRUE(Equipamento().WriteInteger("Equipamento_", "fTimeCapturaML", 77));
  EXPECT_EQ(none.TimeCapturaML(), 77);
  // Pointers to member functions let one loop call each getter. The section now exists but holds
  // nothing except fTimeCapturaML, so these getters must fall back to their defaults.
  struct Case { int32_t (TConfGeral::*read)(); int32_t expected; };
  const Case defaults[] = {
      {&TConfGeral::LimiteLeiturasInstaveis, 10}, {&TConfGeral::TimeAutoZero, 60000}, {&TConfGeral::TimePurga, 15000},
      {&TConfGeral::TimeEstabilidade, 10000}, {&TConfGeral::TimeEstabilidadeRC, 5000},
      {&TConfGeral::TimeEstanqueidade, 10000}, {&TConfGeral::TimeCalibraO2, 60000}, {&TConfGeral::TimeCapturaRC, 7000},
  };
  for (const Case& c : defaults) EXPECT_EQ((none.*c.read)(), c.expected);
}

TEST_F(ConfGeralTest, RegistrationDataOfTheConfiguredInstrument) {
  conf.ReadConf();
  const TDadosEquip dados{"PEF-1", "SN 42", "H-7"};
  EXPECT_TRUE(conf.SetDadosEquip(dados));
  EXPECT_EQ(conf.DadosEquip(), dados);
  // The section name is "Equip_" followed by the instrument's folder name, backslash included.
  EXPECT_EQ(Empresa().ReadString("Equip_\\K7", "NrSerie", ""), "SN 42");
  // A second store has nothing in memory, so finding the data there proves that it was written to
  // the file and is loaded by ReadConf.
  TConfGeral reread;
  reread.SetDirInstalacao(root);
  reread.ReadConf();
  EXPECT_EQ(reread.ArrayDadosEquip()[1], dados);

  // With no instrument configured the write changes nothing and the read is empty.
  ASSERT_TRUE(Opcoes().WriteInteger("Geral", "Equipamento", 0));
  TConfGeral none;
  none.SetDirInstalacao(root);
  none.ReadConf();
  // The whole file text is compared, so a write that is refused but still adds an empty section or
  // key would be caught.
  const std::string before = ReadText(root + "/data/conf/empresa.ini");
  EXPECT_FALSE(none.SetDadosEquip(TDadosEquip{"x", "y", "z"}));
  EXPECT_EQ(ReadText(root + "/data/conf/empresa.ini"), before);
  EXPECT_EQ(none.DadosEquip(), TDadosEquip{});
}

TEST_F(ConfGeralTest, ConfiguredFolderWithoutGeralIniKeepsOnlyItsNames) {
  conf.ReadConf();
  ASSERT_EQ(conf.Combustiveis().Count(), 4);
  // Remembered before the new folder is created, so the count further down shows whether it was
  // taken for a regulation.
  const int regulamentos = conf.NormasCount();
  WriteText(root + "/data/Normas/Vazia/leia-me.txt", "");
  ASSERT_TRUE(Opcoes().WriteString("norma", "diretorio_relativo", "\\data\\Normas\\Vazia"));
  // The same store loads again on purpose: it still holds the previous regulation and four fuels,
  // and anything not cleared would show up below.
  conf.ReadConf();
  const auto& norma = conf.Regional().NormaAtual;
  EXPECT_EQ(norma.DiretorioRelativo, "\\data\\Normas\\Vazia");
  EXPECT_EQ(norma.Diretorio, root + "\\data\\Normas\\Vazia");
  EXPECT_EQ(norma.Dll, "");  // nothing of the previous regulation is left
  EXPECT_EQ(norma.Descricao, "");
  EXPECT_FALSE(norma.eqK7);
  EXPECT_EQ(conf.Combustiveis().Count(), 0);
  EXPECT_EQ(conf.NormasCount(), regulamentos);  // the folder is no regulation

  // A folder that no longer exists: the same.
  ASSERT_TRUE(Opcoes().WriteString("norma", "diretorio_relativo", "\\data\\Normas\\Gone"));
  conf.ReadConf();
  EXPECT_EQ(conf.Regional().NormaAtual.DiretorioRelativo, "\\data\\Normas\\Gone");
  EXPECT_EQ(conf.Regional().NormaAtual.Dll, "");
  EXPECT_EQ(conf.Combustiveis().Count(), 0);

  // No regulation configured.
  ASSERT_TRUE(Opcoes().WriteString("norma", "diretorio_relativo", ""));
  conf.ReadConf();
  // An empty relative folder adds nothing to the root, so the regulation's folder is the
  // installation itself.
  EXPECT_EQ(conf.Regional().NormaAtual.Diretorio, root);
  EXPECT_EQ(conf.Combustiveis().Count(), 0);
}

TEST_F(ConfGeralTest, StoredFolderSpellingIsMatchedWithoutRegardToCaseButKept) {
  ASSERT_TRUE(Opcoes().WriteString("norma", "diretorio_relativo", "\\DATA\\normas\\cendoro"));
  conf.ReadConf();
  // The spelling from the file is kept as written, although the four fuels show that the folder on
  // disk was found.
  EXPECT_EQ(conf.Regional().NormaAtual.DiretorioRelativo, "\\DATA\\normas\\cendoro");
  EXPECT_EQ(conf.Combustiveis().Count(), 4);
  ASSERT_NE(NormaDaPasta(conf, "\\data\\Normas\\Cendoro"), nullptr);
  // The list entry carries the spelling on disk, so saving it replaces the differently cased text
  // in the file.
  conf.Regional().NormaAtual = *NormaDaPasta(conf, "\\data\\Normas\\Cendoro");
  EXPECT_TRUE(conf.SaveNorma());
  EXPECT_EQ(Opcoes().ReadString("norma", "diretorio_relativo", ""), "\\data\\Normas\\Cendoro");
}

// The engine asks for the unstable-readings limit at every sample: an unchanged file is not read
// again, a write through this store is seen at once, and a hand edit by another process in the
// same second is seen from the next tick of the file-stamping clock on.
TEST_F(ConfGeralTest, SettingsReadAtEveryUseComeFromMemoryWhileTheirFileIsUnchanged) {
  const std::string arquivo = root + "/data/conf/equipamento.ini";
  struct stat st {};
  ASSERT_EQ(::stat(arquivo.c_str(), &st), 0);
  // Moves the modification time back an hour, so the file does not look freshly written. The call
  // itself updates the change time, which is why the pause below is still needed.
  const timespec umaHoraAntes[2] = {{st.st_mtim.tv_sec - 3600, 0}, {st.st_mtim.tv_sec - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, arquivo.c_str(), umaHoraAntes, 0), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the change time must be older than the reads

  EXPECT_EQ(conf.LimiteLeiturasInstaveis(), 10);
  // Taken after the first read, which may have parsed the file. The 50 reads that follow must
  // leave the counter where it is.
  const uint64_t lidos = fumetra::ini::IniFilesParsedForTests();
  for (int i = 0; i < 50; ++i) ASSERT_EQ(conf.LimiteLeiturasInstaveis(), 10);
  EXPECT_EQ(fumetra::ini::IniFilesParsedForTests(), lidos);

  // The edit has to come from another process: the child works on its own copy of memory, so the
  // parent can learn of the change from the file alone.
  const pid_t outro = ::fork();
  // _exit skips destructors and exit handlers. A normal exit could run the child's copy of the
  // test's cleanup while the parent still uses the temporary folder.
  if (outro == 0) _exit(Equipamento().WriteInteger("Equipamento_K7", "fLimiteLeiturasInstaveis", 3) ? 0 : 1);
  int estado = 0;
  ASSERT_EQ(::waitpid(outro, &estado, 0), outro);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  timespec tique{};
  ::clock_getres(CLOCK_REALTIME_COARSE, &tique);
  // Waits two ticks of the coarse clock, for example 8 ms for a 4 ms tick, so that the child's
  // write lies in an earlier tick than the next read.
  std::this_thread::sleep_for(std::chrono::nanoseconds(2 * tique.tv_nsec));
  EXPECT_EQ(conf.LimiteLeiturasInstaveis(), 3);

  // This write goes through the same process, so the new limit is expected without a wait.
  ASSERT_TRUE(Equipamento().WriteInteger("Equipamento_K7", "fLimiteLeiturasInstaveis", 4));
  EXPECT_EQ(conf.LimiteLeiturasInstaveis(), 4);
}

TEST_F(ConfGeralTest, SwitchesReadAtEveryUse) {
  EXPECT_FALSE(conf.NOxEnabled());
  EXPECT_TRUE(conf.SetNOxEnabled(true));
  EXPECT_TRUE(conf.NOxEnabled());
  EXPECT_EQ(Opcoes().ReadString("Geral", "NOxEnabled", ""), "1");
  EXPECT_TRUE(conf.SetTecladoVirtual(true));
  // The file is changed after the setter ran. The getter must follow the file, which shows that
  // the setter kept no copy of its own.
  ASSERT_TRUE(Opcoes().WriteBool("software", "teclado_virtual", false));
  EXPECT_FALSE(conf.TecladoVirtual());
  EXPECT_TRUE(conf.SetReconhecerEquip(TEquipamento::eqOpacimetro, false));
  EXPECT_EQ(Opcoes().ReadString("reconhecer", "\\Opa", ""), "0");
  EXPECT_FALSE(conf.GetReconhecerEquip(TEquipamento::eqOpacimetro));
  EXPECT_TRUE(conf.GetReconhecerEquip(TEquipamento::eqK7));
  ASSERT_TRUE(Opcoes().EraseSection("reconhecer"));
  EXPECT_TRUE(conf.GetReconhecerEquip(TEquipamento::eqOpacimetro));  // default on
}

TEST_F(ConfGeralTest, OemSwitchOffTurnsItsRecognitionOff) {
  // Switching the opacity part off here must make ReadConf also store a 0 for that instrument
  // under "reconhecer", while the K7 entry stays at 1.
  ASSERT_TRUE(Opcoes().WriteBool("oem", "opacidade", false));
  ASSERT_TRUE(Opcoes().WriteString("oem", "dir_empresa", "Outra"));
  conf.ReadConf();
  EXPECT_FALSE(conf.OEM().opacidade);
  EXPECT_TRUE(conf.OEM().gases);
  EXPECT_EQ(conf.OEM().dir_empresa, "Outra");
  EXPECT_EQ(Opcoes().ReadString("reconhecer", "\\Opa", ""), "0");
  EXPECT_EQ(Opcoes().ReadString("reconhecer", "\\K7", ""), "1");

  // Without the section each entry returns to its default: the standard company folder and both
  // instrument kinds on.
  ASSERT_TRUE(Opcoes().EraseSection("oem"));
  conf.ReadConf();
  EXPECT_EQ(conf.OEM().dir_empresa, "Varonel");
  EXPECT_TRUE(conf.OEM().opacidade);
  EXPECT_TRUE(conf.OEM().gases);
}

TEST_F(ConfGeralTest, InstallationFolderStartsFreshRegionalAndFuels) {
  conf.ReadConf();
  ASSERT_EQ(conf.Combustiveis().Count(), 4);
  // Passing the same folder again still clears the loaded data; fuels and language stay empty
  // until the next ReadConf.
  conf.SetDirInstalacao(root);
  EXPECT_EQ(conf.Combustiveis().Count(), 0);
  EXPECT_EQ(conf.Regional().Idioma, "");
  EXPECT_EQ(conf.Regional().NormaAtual.Diretorio, "");
}

TEST_F(ConfGeralTest, BackupFolderLiesInTheInstallationUnlessADriveIsConfigured) {
  // This one object serves all the cases below, so the changed results also show that it does not
  // hold on to earlier drive or folder settings.
  const auto backup = conf.Backup();
  EXPECT_EQ(backup.DirRelativo(), "\\backup varonel\\Fumetra Central");
  EXPECT_EQ(backup.Unidade(), "");
  EXPECT_EQ(backup.DirResultados(), root + "\\data\\Resultados");
  // A native installation is its own drive: the backups stay where its user may write.
  EXPECT_EQ(backup.DirBackup(), root + "\\backup varonel\\Fumetra Central");
  EXPECT_EQ(backup.DirBackupResultados(), backup.DirBackup() + "\\resultados");

  struct Caso {
    const char* unidade;
    const char* dirRelativo;
    std::string esperado;
  };
  // Exactly one backslash must join the two parts: "/media/pendrive/" loses its trailing slash and
  // "/copias" its leading one, giving "/media/pendrive\copias".
  const Caso casos[] = {
      {"", "\\copias", root + "\\copias"},  // both read anew at every call
      {"", "copias", root + "\\copias"},      // one separator between drive and folder
      {"/media/pendrive", "\\copias", "/media/pendrive\\copias"},
      {"/media/pendrive/", "/copias", "/media/pendrive\\copias"},
      {"E:", "\\copias", "E:\\copias"},
  };
  for (const Caso& c : casos) {
    ASSERT_TRUE(Opcoes().WriteString("backup", "unidade", c.unidade));
    ASSERT_TRUE(Opcoes().WriteString("backup", "dir_relativo", c.dirRelativo));
    EXPECT_EQ(backup.DirBackup(), c.esperado) << c.unidade << " " << c.dirRelativo;
  }

  // For a folder with a drive letter the backups go to the root of that drive, not into the
  // installation: D:\Postos\Estacao leads to D:\backup and so on.
  TConfGeral windows;
  windows.SetDirInstalacao("D:\\Postos\\Estacao");
  EXPECT_EQ(windows.Backup().DirBackup(), "D:\\backup varonel\\Fumetra Central");
}

TEST_F(ConfGeralTest, WorkshopDataWithTheLogoDefault) {
  const auto lidos = fumetra::config::LerDadosOficina(conf.IniEmpresa());
  EXPECT_EQ(lidos.Nome, "Oficina Exemplo");
  EXPECT_EQ(lidos.Informacoes, "Telefone (11) 5555-0100");
  fumetra::domain::TDadosOficina novos{"Nova", "Rua 2", "Outras", ""};
  EXPECT_TRUE(fumetra::config::GravaDadosOficina(conf.IniEmpresa(), novos));
  // The third field is stored under the key Outros, so the key cannot be guessed from the field's
  // name.
  EXPECT_EQ(Empresa().ReadString("Oficina", "Outros", ""), "Outras");
  EXPECT_EQ(fumetra::config::LerDadosOficina(conf.IniEmpresa()).Logotipo, "oficina.bmp");  // empty reads as the default
  ASSERT_TRUE(Empresa().EraseSection("Oficina"));
  const auto vazios = fumetra::config::LerDadosOficina(conf.IniEmpresa());
  EXPECT_EQ(vazios.Nome, "");
  EXPECT_EQ(vazios.Logotipo, "oficina.bmp");
  // A line break is refused and nothing is written.
  novos.Endereco = "Rua 2\r\nSala 3";
  EXPECT_FALSE(fumetra::config::GravaDadosOficina(conf.IniEmpresa(), novos));
  // The section was erased above, so an empty name shows that nothing was written before the line
  // break was found. A writer that checked field by field could have left "Nova" here.
  EXPECT_EQ(fumetra::config::LerDadosOficina(conf.IniEmpresa()).Nome, "");
}

TEST(ConfGeralSingleton, OneInstancePerProcess) {
  // Addresses are compared, not contents, so two equal copies would fail.
  EXPECT_EQ(&TConfGeral::GI(), &TConfGeral::GI());
}

}  // namespace

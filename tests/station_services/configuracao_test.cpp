// The configuration window's decisions and what its Ok stores, over a copy of the staged
// installation: the files written, the vehicle answers kept or deleted, and nothing half-written
// when a write fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "config/conf_geral.h"
#include "config/dados_oficina_ini.h"
#include "configuracao/decisoes_configuracao.h"
#include "configuracao/falha_backup.h"
#include "configuracao/gravacao_configuracao.h"
#include "configuracao/textos_configuracao.h"
#include "fs/file_io.h"
#include "paths/path_resolver.h"
#include "support/file_faults.h"
#include "support/temp_tree.h"

namespace {

using namespace fumetra::services::configuracao;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;

TEST(DecisoesConfiguracao, PageOpenedAndStartUpPages) {
  // Without a language the requested page stays. With one set, a request for Geral lands on Norma.
  EXPECT_EQ(PaginaAoMostrar("", TPaginaConfig::Geral), TPaginaConfig::Geral);
  EXPECT_EQ(PaginaAoMostrar("", TPaginaConfig::Norma), TPaginaConfig::Norma);
  EXPECT_EQ(PaginaAoMostrar("English", TPaginaConfig::Geral), TPaginaConfig::Norma);
  EXPECT_EQ(PaginaParaIdioma(""), TPaginaConfig::Geral);
  // No value means that this setting is already made and needs no page at start-up.
  EXPECT_EQ(PaginaParaIdioma("Español"), std::nullopt);
  EXPECT_EQ(PaginaParaNorma(""), TPaginaConfig::Norma);
  EXPECT_EQ(PaginaParaNorma("\\data\\Normas\\Cendoro"), std::nullopt);
}

TEST(DecisoesConfiguracao, AtLeastOneInstrumentStaysRecognised) {
  struct Caso {
    bool este, outro, pode;
  };
  // These are all four combinations. The toggle is refused just when this instrument is on and the
  // other is off, since it would leave none recognised.
  for (const Caso& c : {Caso{true, false, false}, Caso{true, true, true}, Caso{false, false, true}, Caso{false, true, true}}) {
    EXPECT_EQ(PodeAlternarReconhecimento(c.este, c.outro), c.pode) << c.este << c.outro;
  }
}

TEST(DecisoesConfiguracao, CurrentRegulationNodesAndLogoName) {
  fumetra::domain::TArrayNormas normas(3);
  normas[0].Diretorio = "C:\\F\\data\\Normas\\A";
  normas[1].Diretorio = "C:\\F\\data\\Normas\\B";
  normas[2].Diretorio = "C:\\F\\data\\Normas\\A";
  EXPECT_EQ(IndiceNormaAtual(normas, "C:\\F\\data\\Normas\\A"), 2);  // the last match
  EXPECT_EQ(IndiceNormaAtual(normas, "C:\\F\\data\\Normas\\B"), 1);
  // The empty directory of a station without a regulation matches no entry, and -1 stands for
  // none.
  EXPECT_EQ(IndiceNormaAtual(normas, ""), -1);
  EXPECT_EQ(IndiceNormaAtual({}, "x"), -1);

  // Each line is split at its first =, so "3=tempo=x" keeps "tempo=x". Lines with an empty value
  // or without = are dropped.
  EXPECT_EQ(NodesDaNorma({"1=altitude", "2=", "sem valor", "3=tempo=x"}), (std::vector<std::string>{"altitude", "tempo=x"}));

  // The base name becomes oficina and the extension is kept as written.
  EXPECT_EQ(NomeLogotipo("/home/op/Imagens/marca.jpg"), "oficina.jpg");
  // Backslash paths work too, and only the part after the last dot counts: logo.v2.BMP gives .BMP.
  EXPECT_EQ(NomeLogotipo("C:\\fotos\\logo.v2.BMP"), "oficina.BMP");
  EXPECT_EQ(NomeLogotipo("/tmp/semextensao"), "oficina");
}

// Gives each test its own copy of an installation to write to, with a configuration loaded from it
// and a file of vehicle answers whose survival can be checked.
class GravacaoConfiguracao : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = fumetra::testing::CopyStage(dir_);
    // The second regulation asks for two configuration screens.
    const std::string geral = raiz_ + "/data/Normas/Bracela/Geral/Geral.ini";
    // The leading line break starts the section on its own line even if the copied file ends
    // without one. It is written before ReadConf so that the loaded configuration can't predate
    // it.
    WriteText(geral, ReadText(geral) + "\r\n[NodesConf]\r\n1=conf_altitude\r\n2=conf_tempo\r\n");
    conf_.SetDirInstalacao(raiz_);
    conf_.ReadConf();
    WriteText(raiz_ + "/data/personal/SelVeic.ini", "[Veiculo]\r\nTipo=1\r\n");
  }
  // The hook is global. Clearing it here covers a test that an ASSERT leaves early.
  void TearDown() override { fumetra::fs::SetWriteFaultHookForTests(nullptr); }

  // Finds a regulation by the end of its relative directory, so tests don't depend on list order.
  // A result of -1 is also what the choices use for no regulation.
  int Indice(const std::string& pasta) const {
    for (int i = 0; i < conf_.NormasCount(); ++i) {
      if (conf_.Normas()[i].DiretorioRelativo.ends_with(pasta)) return i;
    }
    return -1;
  }
  // The choices of a user who filled in the window. The logo is left empty, which means that no
  // new one was picked.
  TEscolhasConfig Escolhas(const std::string& pasta) const {
    TEscolhasConfig e;
    e.idioma = "English";
    e.indiceNorma = Indice(pasta);
    e.oficinaNome = "Oficina do Zé";
    e.oficinaEndereco = "Rua A, 10\r\nCentro";
    e.oficinaOutros = "Fone 1234";
    e.dadosEquip = {"PEF-9", "SN-42", "H-7"};
    return e;
  }
  bool SelVeicExiste() const { return fumetra::fs::FileExists(raiz_ + "/data/personal/SelVeic.ini"); }

  TempDir dir_;
  std::string raiz_;
  fumetra::config::TConfGeral conf_;
};

TEST_F(GravacaoConfiguracao, AnotherRegulationDeletesTheVehicleAnswersStoresItAndListsItsScreens) {
  // An index of -1 would quietly turn this into the test of no regulation chosen.
  ASSERT_GE(Indice("Bracela"), 0);
  const TResultadoGravacao r = GravaConfiguracao(conf_, Escolhas("Bracela"));
  EXPECT_TRUE(r.falhas.empty());
  EXPECT_TRUE(r.normaAlterada);
  EXPECT_FALSE(SelVeicExiste());
  EXPECT_NE(ReadText(raiz_ + "/data/conf/res_opcoes.ini").find("diretorio_relativo=\\data\\Normas\\Bracela"), std::string::npos);
  EXPECT_NE(ReadText(raiz_ + "/data/conf/res_opcoes.ini").find("idioma=English"), std::string::npos);
  EXPECT_EQ(r.nodes, (std::vector<std::string>{"conf_altitude", "conf_tempo"}));
  // The configuration in memory has to move together with the stored file.
  EXPECT_EQ(conf_.Regional().NormaAtual.DiretorioRelativo, "\\data\\Normas\\Bracela");

  const fumetra::domain::TDadosOficina oficina = fumetra::config::LerDadosOficina(conf_.IniEmpresa());
  EXPECT_EQ(oficina.Nome, "Oficina do Zé");
  EXPECT_EQ(oficina.Endereco, "Rua A, 10 Centro");  // one line in the INI file
  EXPECT_EQ(oficina.Informacoes, "Fone 1234");
  EXPECT_EQ(conf_.DadosEquip().NrSerie, "SN-42");
  EXPECT_EQ(conf_.DadosEquip().PEF, "PEF-9");
}

TEST_F(GravacaoConfiguracao, TheSameRegulationKeepsTheVehicleAnswersAndTheStoredLogoName) {
  WriteText(raiz_ + "/data/conf/empresa.ini", "[Oficina]\r\nLogotipo=oficina.jpg\r\n");
  // Cendoro is the regulation the copied installation already uses, so choosing it changes
  // nothing.
  TEscolhasConfig e = Escolhas("Cendoro");
  const TResultadoGravacao r = GravaConfiguracao(conf_, e);
  EXPECT_TRUE(r.falhas.empty());
  EXPECT_FALSE(r.normaAlterada);
  EXPECT_TRUE(SelVeicExiste());
  // An empty logo in the choices keeps the stored name instead of clearing it.
  EXPECT_EQ(fumetra::config::LerDadosOficina(conf_.IniEmpresa()).Logotipo, "oficina.jpg");

  e.logotipo = "oficina.bmp";
  GravaConfiguracao(conf_, e);
  EXPECT_EQ(fumetra::config::LerDadosOficina(conf_.IniEmpresa()).Logotipo, "oficina.bmp");
}

TEST_F(GravacaoConfiguracao, NoRegulationChosenRunsNoScreensAndAMissingWorkshopFileIsCreated) {
  std::filesystem::remove(raiz_ + "/data/conf/empresa.ini");
  TEscolhasConfig e = Escolhas("Cendoro");
  e.indiceNorma = -1;
  const TResultadoGravacao r = GravaConfiguracao(conf_, e);
  EXPECT_TRUE(r.falhas.empty());
  EXPECT_TRUE(r.nodes.empty());
  // Choosing no regulation is not a change of regulation, so the vehicle answers stay.
  EXPECT_TRUE(SelVeicExiste());
  EXPECT_EQ(fumetra::config::LerDadosOficina(conf_.IniEmpresa()).Nome, "Oficina do Zé");
}

TEST_F(GravacaoConfiguracao, AFailedWriteIsReportedAndLeavesTheFileWholeAndTheMemoryInStep) {
  const std::string opcoesAntes = ReadText(raiz_ + "/data/conf/res_opcoes.ini");
  const std::string empresaAntes = ReadText(raiz_ + "/data/conf/empresa.ini");
  // The two steps fail at different moments: while the new content is written, and when it is
  // about to take the place of the old file.
  for (const auto passo : {fumetra::fs::WriteStep::WriteData, fumetra::fs::WriteStep::Rename}) {
    // Returning false makes a step fail, so only the chosen one does, and it does so for each
    // file.
    fumetra::fs::SetWriteFaultHookForTests([passo](fumetra::fs::WriteStep s, const std::string&) { return s != passo; });
    const TResultadoGravacao r = GravaConfiguracao(conf_, Escolhas("Bracela"));
    // Cleared before the checks, so that they and the next round run with working writes.
    fumetra::fs::SetWriteFaultHookForTests(nullptr);
    // Both files are listed, in the order of the attempts: a failure on the first doesn't stop the
    // second from being tried.
    EXPECT_EQ(r.falhas, (std::vector<std::string>{conf_.IniConfOpcoes(), conf_.IniEmpresa()}));
    EXPECT_FALSE(r.normaAlterada);
    EXPECT_EQ(ReadText(raiz_ + "/data/conf/res_opcoes.ini"), opcoesAntes);
    EXPECT_EQ(ReadText(raiz_ + "/data/conf/empresa.ini"), empresaAntes);
    // Memory must still name the old regulation, or the station would work by one that is lost on
    // the next start.
    EXPECT_EQ(conf_.Regional().NormaAtual.DiretorioRelativo, "\\data\\Normas\\Cendoro");
    EXPECT_TRUE(SelVeicExiste()) << "a regulation that was not stored keeps its vehicle answers";
    // A failed write must not leave its temporary file behind.
    for (const auto& e : std::filesystem::directory_iterator(raiz_ + "/data/conf")) {
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
  }
}

TEST_F(GravacaoConfiguracao, TheVehicleAnswersGoOnlyOnceTheNewRegulationIsStoredAndAFailedRemovalIsReported) {
  const std::string selVeic = fumetra::paths::Resolve(conf_.IniSelVeic());
  const std::string opcoesAntes = ReadText(raiz_ + "/data/conf/res_opcoes.ini");
  // A run without faults tells how many operations there are to fail. It uses its own
  // configuration object, so conf_ still holds the old regulation, but it does write to the shared
  // folder.
  const int operacoes = fumetra::testing::CountFileOperations([&] {
    fumetra::config::TConfGeral outra;
    outra.SetDirInstalacao(raiz_);
    outra.ReadConf();
    GravaConfiguracao(outra, Escolhas("Bracela"));
  });
  // Guards against a loop that passes because it has almost nothing to run.
  ASSERT_GT(operacoes, 10);
  for (int n = 1; n <= operacoes; ++n) {
    // The round before may have stored Bracela and deleted the answers, so both files and the
    // memory are put back before each fault.
    WriteText(raiz_ + "/data/conf/res_opcoes.ini", opcoesAntes);
    WriteText(raiz_ + "/data/personal/SelVeic.ini", "[Veiculo]\r\nTipo=1\r\n");
    conf_.ReadConf();
    TResultadoGravacao r;
    const auto falha = fumetra::testing::RunFailingAt(n, [&] { r = GravaConfiguracao(conf_, Escolhas("Bracela")); });
    SCOPED_TRACE(::testing::Message() << "operation " << n << " (" << fumetra::testing::StepName(falha.step) << " "
                                      << falha.path << ")");
    // Confirms that the operation numbered n took place; otherwise the round would have tested an
    // ordinary save.
    ASSERT_TRUE(falha.reached);
    // A fault must show up in one of the two lists: a file not written or a file not removed.
    EXPECT_FALSE(r.falhas.empty() && r.naoRemovidos.empty()) << "every operation counts";
    // Three results are allowed: the old regulation with its answers, the new one without them, or
    // the new one with the old answers and a report. The old regulation without its answers is the
    // loss this order of steps prevents.
    if (!r.normaAlterada) {
      EXPECT_TRUE(SelVeicExiste()) << "the old regulation keeps its answers";
    } else if (SelVeicExiste()) {
      EXPECT_EQ(r.naoRemovidos, std::vector<std::string>{selVeic});  // a failed removal is reported
    }
  }
}

}  // namespace

namespace {

// A failed backup or restore names the folder the station could not write, and what decides it.
TEST(FalhaBackup, TheFolderInTheWayAndWhoseItIs) {
  TempDir dir;
  // A plain file blocks the creation of folders below it whatever the user's rights, so the test
  // also holds when run as root.
  WriteText(dir / "arquivo", "a file where a folder should be");
  std::filesystem::create_directories(dir / "data/Resultados");
  using TTipo = TPastaSemGravacao::TTipo;
  // The field arquivos is the backup folder and resultados is the store. Which of them is written,
  // and so examined, depends on the operation.
  struct Caso {
    const char* nome;
    TOperacaoBackup operacao;
    std::string arquivos, resultados;
    std::optional<TPastaSemGravacao> pasta;
  };
  const Caso casos[] = {
      {"backup into a folder that can be made", TOperacaoBackup::Backup, dir / "bkp/resultados",
       dir / "data/Resultados", std::nullopt},
      {"backup below a file", TOperacaoBackup::Backup, dir / "arquivo/resultados", dir / "data/Resultados",
       TPastaSemGravacao{TTipo::Backup, dir / "arquivo"}},
      // A restore writes the store, not the folder it reads the archives from.
      {"restore from an unusable backup folder", TOperacaoBackup::Restauracao, dir / "arquivo/resultados",
       dir / "data/Resultados", std::nullopt},
      {"restore into a store below a file", TOperacaoBackup::Restauracao, dir / "bkp/resultados",
       dir / "arquivo/Resultados", TPastaSemGravacao{TTipo::Resultados, dir / "arquivo"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const TFalhaBackup falha = DiagnosticaFalhaBackup(c.operacao, "erro", c.arquivos, c.resultados);
    EXPECT_EQ(falha.erro, "erro");
    // Both optionals have to agree before the block below dereferences them.
    ASSERT_EQ(falha.pasta.has_value(), c.pasta.has_value());
    if (c.pasta) {
      EXPECT_EQ(falha.pasta->tipo, c.pasta->tipo);
      // The path reported is the nearest obstacle, not the whole target: arquivo/resultados fails
      // because of arquivo.
      EXPECT_EQ(falha.pasta->caminho, c.pasta->caminho);
    }
  }
}

TEST(FalhaBackup, TextInTheStationsLanguage) {
  fumetra::services::TTradutor textos(TextosConfiguracao());
  // The language is set on this translator alone, so the process-wide dispatcher needs no reset
  // afterwards.
  textos.SetIdioma("English");
  using TTipo = TPastaSemGravacao::TTipo;
  // Without a folder to blame, the error stands alone, with no advice added.
  EXPECT_EQ(TextoFalhaBackup({"Archive damaged", std::nullopt}, &textos), "Archive damaged");
  // A blank line (\r\r) parts the error, the folder and the advice. For a backup the advice points
  // to the settings that choose the folder.
  EXPECT_EQ(TextoFalhaBackup({"No folder", TPastaSemGravacao{TTipo::Backup, "/backup varonel"}}, &textos),
            "No folder\r\rThe station cannot write to the folder:\r/backup varonel\r\r"
            "Choose another backup folder in data/conf/res_opcoes.ini,\rsection [backup]: unidade (empty: the "
            "installation folder)\rand dir_relativo.");
  textos.SetIdioma("Español");
  const std::string resultados =
      TextoFalhaBackup({"x", TPastaSemGravacao{TTipo::Resultados, "/opt/Fumetra Central/data"}}, &textos);
  // Calling rfind with position 0 tests for a prefix, so the wording after the folder stays open.
  EXPECT_EQ(resultados.rfind("x\r\rLa estación no puede grabar en la carpeta:\r/opt/Fumetra Central/data\r\r", 0), 0u)
      << resultados;
  // For the results store the advice is about the installation folder, not the backup settings.
  EXPECT_NE(resultados.find("carpeta de instalación"), std::string::npos) << resultados;
}

}  // namespace

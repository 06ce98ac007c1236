// The configuration window and the restore-point window driven headless by object name over a
// fresh copy of the staged installation per test: the INI files written by Ok, the switches
// written at once, Cancel, the logo, the backup and restore, and a failed write that leaves
// every file whole and the window open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <map>

#include "config/conf_geral.h"
#include "config/dados_oficina_ini.h"
#include "configuracao/frm_configuracoes.h"
#include "configuracao/frm_sel_restauracao.h"
#include "dialogs/mostra_mensagem.h"
#include "fs/file_io.h"
#include "keyboard/frm_teclado.h"
#include "messages/translator.h"
#include "operador_modal.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "qt_app.h"
#include "support/temp_tree.h"

namespace {

using fumetra::config::TConfGeral;
using fumetra::domain::TEquipamento;
using fumetra::testing::ReadText;
using fumetra::testing::TempDir;
using fumetra::testing::WriteText;
using fumetra::ui::TfrmConfiguracoes;
namespace stdfs = std::filesystem;

// Holds the message's key rather than its translated text, so the expectations do not change with
// the language.
struct Mensagem {
  std::string chave, extra;
  int tipo;
};

// Each test works on its own copy of the installation, which TConfGeral is pointed at. Abre gives
// a window whose questions are answered by the fields below, and the tests then compare the files
// on disk with what was pressed.
class JanelaConfiguracao : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fumetra::testing::GaranteAplicacaoQt(); }

  void SetUp() override {
    raiz_ = fumetra::testing::CopyStage(dir_);
    const std::string geral = raiz_ + "/data/Normas/Bracela/Geral/Geral.ini";
    // Gives the Bracela regulation two option screens, which are expected to run in this order
    // once it is chosen.
    WriteText(geral, ReadText(geral) + "\r\n[NodesConf]\r\n1=conf_altitude\r\n2=conf_tempo\r\n");
    // Vehicle answers left by a former test; whether the file survives shows if the window saw a
    // change of regulation.
    WriteText(raiz_ + "/data/personal/SelVeic.ini", "[Veiculo]\r\nTipo=1\r\n");
    TConfGeral& conf = TConfGeral::GI();
    conf.SetDirInstalacao(raiz_);
    conf.ReadConf();
    conf.SetEquipamento(TEquipamento::eqK7);
    conf.ReadConf();
  }
  void TearDown() override {
    // Cleared here as well as in the tests, because the hook is shared and a test that stops at a
    // failed ASSERT would leave it set.
    fumetra::fs::SetWriteFaultHookForTests(nullptr);
    fumetra::services::Dispatcher().SetIdioma("Português");
  }

  // A window whose requests are answered by the test: messages recorded (confirmations answered
  // with `resposta`), option screens recorded, backups kept in the test's folders.
  std::unique_ptr<TfrmConfiguracoes> Abre(TfrmConfiguracoes::TPaginaConfig pagina = TfrmConfiguracoes::TPaginaConfig::Geral,
                                          bool telasReais = false) {
    auto janela = std::make_unique<TfrmConfiguracoes>(nullptr, pagina);
    auto& acoes = janela->Acoes();
    // Copied before it is replaced below, so that `telasReais` can put the real screens back.
    const auto telaReal = acoes.executaTelaOpcoes;
    acoes.mostraMensagem = [this](const std::string& chave, const std::string& extra, int tipo, uint32_t) {
      mensagens_.push_back({chave, extra, tipo});
      // resposta_ is read at each message, so a test can change its answer while the window is
      // open.
      return resposta_;
    };
    acoes.escolheImagem = [this] { return imagem_; };
    acoes.executaTelaOpcoes = [this](const std::string& node) {
      telas_.push_back(node);
      return 1;
    };
    // Picks the first date offered, or nothing when there is none, and keeps the list for the test
    // to check.
    acoes.escolheRestauracao = [this](const std::vector<std::string>& datas) -> std::optional<std::string> {
      listadas_ = datas;
      if (datas.empty()) return std::nullopt;
      return datas.front();
    };
    if (telasReais) acoes.executaTelaOpcoes = telaReal;
    // Made anew for each request, with the archives outside the installation's folder but still
    // inside the temporary one.
    acoes.backups = [this] { return fumetra::backup::ResultsBackup(raiz_ + "/data/Resultados", dir_ / "bkp"); };
    janela->show();
    return janela;
  }

  // Throws with the missing name, so a renamed control fails its test with a readable message and
  // not with a null pointer.
  template <typename T = QWidget>
  static T& Controle(QWidget& janela, const char* nome) {
    T* c = janela.findChild<T*>(QString::fromLatin1(nome));
    if (!c) throw std::runtime_error(std::string("no control ") + nome);
    return *c;
  }
  static void Clica(QWidget& janela, const char* nome) { Controle<QPushButton>(janela, nome).click(); }
  // Selects by the end of the stored folder, so neither the position in the list nor the caption
  // matters. With no match the selection stays as it was.
  static void EscolheNorma(QWidget& janela, const char* pasta) {
    auto& combo = Controle<QComboBox>(janela, "cbxNormas");
    for (int i = 0; i < combo.count(); ++i) {
      if (combo.itemData(i).toString().endsWith(QString::fromLatin1(pasta))) combo.setCurrentIndex(i);
    }
  }
  // Read from disk at each call; take a copy to compare the state before and after.
  std::string Opcoes() const { return ReadText(raiz_ + "/data/conf/res_opcoes.ini"); }
  std::string Empresa() const { return ReadText(raiz_ + "/data/conf/empresa.ini"); }
  bool SelVeic() const { return fumetra::fs::FileExists(raiz_ + "/data/personal/SelVeic.ini"); }
  std::vector<std::string> Chaves() const {
    std::vector<std::string> c;
    for (const auto& m : mensagens_) c.push_back(m.chave);
    return c;
  }

  TempDir dir_;
  std::string raiz_;
  std::vector<Mensagem> mensagens_;
  std::vector<std::string> telas_;
  std::vector<std::string> listadas_;
  std::optional<std::string> imagem_;
  // 1 confirms and 2 cancels.
  uint32_t resposta_ = 1;
};

TEST_F(JanelaConfiguracao, ShowsTheConfigurationAndOpensOnTheRegulationPageOnceALanguageIsSet) {
  auto janela = Abre();
  // The general page was asked for, but with a language already set the window opens on the
  // regulation page.
  EXPECT_EQ(Controle<QTabWidget>(*janela, "pagConfig").currentWidget()->objectName(), "pgtNorma");
  EXPECT_EQ(Controle<QComboBox>(*janela, "cbxNormas").currentData().toString().toStdString(),
            TConfGeral::GI().Regional().NormaAtual.Diretorio);
  EXPECT_EQ(Controle<QLineEdit>(*janela, "ledPais").text(), "Brasil");
  EXPECT_FALSE(Controle(*janela, "grpNOx").isHidden());
  EXPECT_TRUE(Controle(*janela, "adbLimites").isHidden());
  EXPECT_TRUE(Controle(*janela, "edtPEF").isEnabled());

  // Options without a language or a regulation, as before the first setup. The general page is now
  // shown when asked for, and no regulation is selected.
  WriteText(raiz_ + "/data/conf/res_opcoes.ini", "[Geral]\r\nEquipamento=1\r\n");
  // The configuration is held in memory, so the rewritten file has no effect until it is read
  // again.
  TConfGeral::GI().ReadConf();
  auto semIdioma = Abre(TfrmConfiguracoes::TPaginaConfig::Geral);
  EXPECT_EQ(Controle<QTabWidget>(*semIdioma, "pagConfig").currentWidget()->objectName(), "pgtGeral");
  EXPECT_EQ(Controle<QComboBox>(*semIdioma, "cbxNormas").currentIndex(), -1);
  auto semNorma = Abre(TfrmConfiguracoes::TPaginaConfig::Norma);
  EXPECT_EQ(Controle<QTabWidget>(*semNorma, "pagConfig").currentWidget()->objectName(), "pgtNorma");
}

TEST_F(JanelaConfiguracao, OkWithAnotherRegulationAndLanguageStoresThemAndRunsTheRegulationsScreens) {
  auto janela = Abre();
  EscolheNorma(*janela, "Bracela");
  Controle<QComboBox>(*janela, "silCombo").setCurrentText("English");
  Controle<QLineEdit>(*janela, "ledOficina").setText("Oficina Central");
  Controle<QLineEdit>(*janela, "edtNrSerial").setText("SN-77");
  Clica(*janela, "adbOk");

  EXPECT_EQ(janela->result(), 1);
  // A change of regulation removes the vehicle answers, which belonged to the former one.
  EXPECT_FALSE(SelVeic());
  EXPECT_NE(Opcoes().find("diretorio_relativo=\\data\\Normas\\Bracela"), std::string::npos);
  EXPECT_NE(Opcoes().find("idioma=English"), std::string::npos);
  EXPECT_EQ(fumetra::services::Dispatcher().Idioma(), "English");
  EXPECT_EQ(Controle<QTabWidget>(*janela, "pagConfig").tabText(0), "Standard");  // every window switched
  EXPECT_EQ(telas_, (std::vector<std::string>{"conf_altitude", "conf_tempo"}));
  // Read back through the configuration's own reader, so it is the stored value that is checked
  // and not the field.
  EXPECT_EQ(fumetra::config::LerDadosOficina(TConfGeral::GI().IniEmpresa()).Nome, "Oficina Central");
  EXPECT_EQ(TConfGeral::GI().DadosEquip().NrSerie, "SN-77");
  EXPECT_TRUE(mensagens_.empty());
}

TEST_F(JanelaConfiguracao, TheRegulationsScreensAnswerIntoTheStationsOptionsFile) {
  const std::string geral = raiz_ + "/data/Normas/Bracela/Geral/Geral.ini";
  std::string texto = ReadText(geral);
  texto.replace(texto.find("1=conf_altitude\r\n2=conf_tempo"), 30, "1=modo_debug");
  WriteText(geral, texto);
  TConfGeral::GI().ReadConf();
  // The second argument keeps the real option screens, so the answer travels the whole way into
  // the file.
  auto janela = Abre(TfrmConfiguracoes::TPaginaConfig::Geral, true);
  EscolheNorma(*janela, "Bracela");
  fumetra::testing::OperadorModal<fumetra::ui::TfrmOpcoes> operador(
      []() -> fumetra::ui::TfrmOpcoes* {
        fumetra::ui::TfrmOpcoes* tela = fumetra::ui::frmOpcoes();
        // The screen may not exist yet, so the pointer is tested before its state; null makes the
        // operator look again later.
        return tela && tela->isVisible() && tela->Tag() == 1 ? tela : nullptr;
      },
      [](fumetra::ui::TfrmOpcoes& tela) { Clica(tela, "adb_modo_debug_1_2"); });
  Clica(*janela, "adbOk");
  EXPECT_TRUE(operador.Agiu());
  EXPECT_EQ(janela->result(), 1);
  // Pressing the button named adb_modo_debug_1_2 must end as equip=2 in the section named after
  // the screen.
  EXPECT_NE(Opcoes().find("[modo_debug]\r\nequip=2"), std::string::npos) << Opcoes();
}

TEST_F(JanelaConfiguracao, OkWithTheSameRegulationKeepsTheVehicleAnswers) {
  auto janela = Abre();
  Clica(*janela, "adbOk");
  EXPECT_EQ(janela->result(), 1);
  EXPECT_TRUE(SelVeic());
  EXPECT_TRUE(telas_.empty());  // the sample regulation asks for no screens
}

TEST_F(JanelaConfiguracao, CancelLeavesEverythingButTheSwitchesWhichAreWrittenWhenPressed) {
  // Taken before the window opens, for the comparison after Cancel.
  const std::string empresa = Empresa();
  auto janela = Abre();
  EscolheNorma(*janela, "Bracela");
  Controle<QLineEdit>(*janela, "ledOficina").setText("outra");
  // The two switches are stored as they are pressed, so Cancel does not take them back, unlike the
  // regulation and the workshop name chosen above.
  Clica(*janela, "adbNOx");
  Clica(*janela, "adbTeclado");
  Clica(*janela, "adbCancel");
  EXPECT_EQ(janela->result(), 2);
  EXPECT_EQ(Empresa(), empresa);
  EXPECT_TRUE(SelVeic());
  EXPECT_NE(Opcoes().find("diretorio_relativo=\\data\\Normas\\Cendoro"), std::string::npos);
  EXPECT_TRUE(TConfGeral::GI().NOxEnabled());
  EXPECT_TRUE(TConfGeral::GI().TecladoVirtual());
  EXPECT_TRUE(Controle(*janela, "adbNOx").property("ligado").toBool());
}

TEST_F(JanelaConfiguracao, AtLeastOneInstrumentStaysRecognised) {
  TConfGeral& conf = TConfGeral::GI();
  conf.SetReconhecerEquip(TEquipamento::eqOpacimetro, false);
  auto janela = Abre();
  struct Passo {
    const char* botao;
    bool k7, opa;
  };
  // Starting with gases on and opacity off, the first press would leave no instrument and is
  // refused. The second turns opacity on, so the third may turn gases off; the fourth is refused
  // again, as opacity is now the last one.
  for (const Passo& p : {Passo{"btnGases", true, false}, Passo{"btnOpacidade", true, true}, Passo{"btnGases", false, true},
                         Passo{"btnOpacidade", false, true}}) {
    Clica(*janela, p.botao);
    EXPECT_EQ(conf.GetReconhecerEquip(TEquipamento::eqK7), p.k7) << p.botao;
    EXPECT_EQ(conf.GetReconhecerEquip(TEquipamento::eqOpacimetro), p.opa) << p.botao;
    EXPECT_EQ(Controle(*janela, "btnGases").property("ligado").toBool(), p.k7);
  }
}

TEST_F(JanelaConfiguracao, AChosenJpegIsStoredAsTheWorkshopLogoAndABitmapLaterBesideIt) {
  QImage figura(40, 20, QImage::Format_RGB32);
  figura.fill(Qt::red);
  ASSERT_TRUE(figura.save(QString::fromStdString(dir_ / "marca.jpg"), "JPG"));
  ASSERT_TRUE(figura.save(QString::fromStdString(dir_ / "marca.bmp"), "BMP"));

  imagem_ = dir_ / "marca.jpg";
  auto janela = Abre();
  // The logo answers to the release of the button, so one release event, sent straight to the
  // control, is enough. It is used again for the later windows.
  QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Controle(*janela, "pnlLogo"), &clique);
  EXPECT_FALSE(Controle<QLabel>(*janela, "imgLogo").pixmap().isNull());
  Clica(*janela, "adbOk");
  // The picture is copied byte for byte under a fixed name that keeps its extension: marca.jpg
  // becomes oficina.jpg.
  EXPECT_EQ(ReadText(raiz_ + "/imgs/oficina.jpg"), ReadText(dir_ / "marca.jpg"));
  EXPECT_EQ(fumetra::config::LerDadosOficina(TConfGeral::GI().IniEmpresa()).Logotipo, "oficina.jpg");

  imagem_ = dir_ / "marca.bmp";
  auto segunda = Abre();
  // Sent to the picture this time, which must answer like the panel around it.
  QApplication::sendEvent(&Controle(*segunda, "imgLogo"), &clique);
  Clica(*segunda, "adbOk");
  EXPECT_EQ(fumetra::config::LerDadosOficina(TConfGeral::GI().IniEmpresa()).Logotipo, "oficina.bmp");
  // Changing to a bitmap moves the setting to the new name but does not delete the earlier file.
  EXPECT_TRUE(fumetra::fs::FileExists(raiz_ + "/imgs/oficina.jpg"));

  // A cancelled choice keeps the logo; a file that is no picture is refused with a message.
  imagem_ = std::nullopt;
  auto terceira = Abre();
  QApplication::sendEvent(&Controle(*terceira, "pnlLogo"), &clique);
  WriteText(dir_ / "falsa.jpg", "not a picture");
  imagem_ = dir_ / "falsa.jpg";
  QApplication::sendEvent(&Controle(*terceira, "pnlLogo"), &clique);
  Clica(*terceira, "adbOk");
  // The messages of all three windows are gathered here, so a single key also shows that the two
  // good pictures and the cancelled choice raised none.
  EXPECT_EQ(Chaves(), std::vector<std::string>{"msgFalhaLogotipo"});
  EXPECT_EQ(fumetra::config::LerDadosOficina(TConfGeral::GI().IniEmpresa()).Logotipo, "oficina.bmp");
}

TEST_F(JanelaConfiguracao, TheLogoIsChosenInTheStationsOwnFileWindowAmongItsPictures) {
  QImage figura(40, 20, QImage::Format_RGB32);
  figura.fill(Qt::blue);
  ASSERT_TRUE(figura.save(QString::fromStdString(raiz_ + "/imgs/nova_marca.jpg"), "JPG"));
  WriteText(raiz_ + "/imgs/leia.txt", "not a picture");
  // Built directly, because Abre would replace the file choice that is under test.
  TfrmConfiguracoes janela(nullptr, TfrmConfiguracoes::TPaginaConfig::Geral);  // the station's own file choice
  janela.show();
  QStringList listados;
  fumetra::testing::OperadorModal<QWidget> operador(
      [] { return QApplication::activeModalWidget(); },
      [&](QWidget& arquivos) {
        auto* lista = arquivos.findChild<QListWidget*>(QStringLiteral("lsbArquivos"));
        // The names are collected for the check below, in the order shown; leia.txt lies in the
        // same folder and must not be among them.
        for (int i = 0; i < lista->count(); ++i) listados << lista->item(i)->text();
        lista->setCurrentRow(static_cast<int>(listados.indexOf(QStringLiteral("nova_marca.jpg"))));
        Clica(arquivos, "adbOk");
      });
  QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Controle(janela, "pnlLogo"), &clique);
  ASSERT_TRUE(operador.Agiu());
  EXPECT_EQ(listados, (QStringList{"background.jpg", "nova_marca.jpg", "oficina.bmp"}));
  Clica(janela, "adbOk");
  // The chosen picture takes the fixed name oficina.jpg, whatever it was called in the folder.
  EXPECT_EQ(fumetra::config::LerDadosOficina(TConfGeral::GI().IniEmpresa()).Logotipo, "oficina.jpg");
  EXPECT_EQ(ReadText(raiz_ + "/imgs/oficina.jpg"), ReadText(raiz_ + "/imgs/nova_marca.jpg"));
}

// The previous regulation's vehicle answers that cannot be removed would start the next test: the
// new regulation is stored all the same, and the operator reads which file stayed.
TEST_F(JanelaConfiguracao, VehicleAnswersThatCannotBeRemovedAreShownWithTheFile) {
  auto janela = Abre();
  EscolheNorma(*janela, "Bracela");
  fumetra::fs::SetWriteFaultHookForTests([](fumetra::fs::WriteStep passo, const std::string& caminho) {
    // Returning false makes a step fail. Just the removal of this one file is refused, so the new
    // options are still written.
    return !(passo == fumetra::fs::WriteStep::RemoveFile && caminho.ends_with("SelVeic.ini"));
  });
  Clica(*janela, "adbOk");
  fumetra::fs::SetWriteFaultHookForTests(nullptr);
  EXPECT_TRUE(SelVeic());
  EXPECT_NE(Opcoes().find("diretorio_relativo=\\data\\Normas\\Bracela"), std::string::npos);
  ASSERT_EQ(Chaves(), std::vector<std::string>{"msgFalhaRemocaoConfig"});
  EXPECT_NE(mensagens_.front().extra.find("SelVeic.ini"), std::string::npos) << mensagens_.front().extra;
  // The window closes as accepted although a message was shown, since the new regulation was
  // stored.
  EXPECT_EQ(janela->result(), 1);
}

TEST_F(JanelaConfiguracao, AFailedWriteIsShownKeepsTheWindowOpenAndLeavesEveryFileWhole) {
  const std::string empresa = Empresa();
  auto janela = Abre();
  Controle<QLineEdit>(*janela, "ledOficina").setText("nova");
  fumetra::fs::SetWriteFaultHookForTests([](fumetra::fs::WriteStep passo, const std::string& caminho) {
    // The failure comes at the rename: the new text does not take the place of empresa.ini, so the
    // old content must still be whole.
    return !(passo == fumetra::fs::WriteStep::Rename && caminho.ends_with("empresa.ini"));
  });
  Clica(*janela, "adbOk");
  fumetra::fs::SetWriteFaultHookForTests(nullptr);
  EXPECT_EQ(Chaves(), std::vector<std::string>{"msgFalhaGravacaoConfig"});
  EXPECT_NE(mensagens_.front().extra.find("empresa.ini"), std::string::npos);
  EXPECT_TRUE(janela->isVisible());
  EXPECT_EQ(Empresa(), empresa);
  // A failed write must not leave its temporary file beside the settings either.
  for (const auto& e : stdfs::directory_iterator(raiz_ + "/data/conf")) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
  Clica(*janela, "adbOk");  // the typed text was kept for the second try
  EXPECT_EQ(janela->result(), 1);
  EXPECT_EQ(fumetra::config::LerDadosOficina(TConfGeral::GI().IniEmpresa()).Nome, "nova");
}

TEST_F(JanelaConfiguracao, TheInstrumentPageWithNoInstrumentShowsEmptyDisabledFieldsAndTheNotice) {
  TConfGeral::GI().SetEquipamento(TEquipamento::eqNil);
  auto janela = Abre();
  auto& abas = Controle<QTabWidget>(*janela, "pagConfig");
  const int pagina = abas.indexOf(&Controle(*janela, "pgtEquipamento"));
  // The tab bar's signal is sent directly, as a touch on the tab would do, with the page found by
  // its object name.
  emit abas.tabBarClicked(pagina);
  EXPECT_EQ(Chaves(), std::vector<std::string>{"msgEquipNConfigurado_ConfEquip"});
  for (const char* campo : {"edtPEF", "edtNrSerial", "edtHomologacao"}) {
    EXPECT_FALSE(Controle(*janela, campo).isEnabled());
    EXPECT_TRUE(Controle<QLineEdit>(*janela, campo).text().isEmpty());
  }
  EXPECT_TRUE(Controle(*janela, "grpNOx").isHidden());
}

TEST_F(JanelaConfiguracao, BackupThenRestoreTheListedPointAfterConfirmation) {
  // The backup button is enabled only when the results folder has an index, so one is written
  // before the window opens.
  WriteText(raiz_ + "/data/Resultados/indice.xml", "<DATAPACKET/>");
  WriteText(raiz_ + "/data/Resultados/ABC1234/geral.xml", "antes");
  auto janela = Abre();
  ASSERT_TRUE(Controle(*janela, "adbSalvarBkp").isEnabled());
  Clica(*janela, "adbSalvarBkp");
  // Two messages: the question first, then the outcome.
  EXPECT_EQ(Chaves(), (std::vector<std::string>{"msgBackup", "msgBackupOk"}));

  WriteText(raiz_ + "/data/Resultados/ABC1234/geral.xml", "depois");
  resposta_ = 2;  // Cancel at the confirmation restores nothing
  Clica(*janela, "adbRestaurarBkp");
  // The list was offered although nothing was restored: the point is chosen first and the
  // confirmation comes after it.
  ASSERT_EQ(listadas_.size(), 1u);
  EXPECT_EQ(ReadText(raiz_ + "/data/Resultados/ABC1234/geral.xml"), "depois");
  resposta_ = 1;
  mensagens_.clear();
  Clica(*janela, "adbRestaurarBkp");
  EXPECT_EQ(Chaves(), (std::vector<std::string>{"msgRestaurarBackup", "msgRestauracaoOk"}));
  // The content went from "antes" to "depois" after the backup, so finding "antes" again proves
  // that it came from the archive.
  EXPECT_EQ(ReadText(raiz_ + "/data/Resultados/ABC1234/geral.xml"), "antes");

  // A damaged archive is reported and leaves the store as it was.
  for (const auto& e : stdfs::directory_iterator(dir_ / "bkp/resultados")) WriteText(e.path().string(), "PK broken");
  mensagens_.clear();
  Clica(*janela, "adbRestaurarBkp");
  EXPECT_EQ(Chaves(), (std::vector<std::string>{"msgRestaurarBackup", "msgFalhaRestauracao"}));
  EXPECT_EQ(ReadText(raiz_ + "/data/Resultados/ABC1234/geral.xml"), "antes");
}

TEST_F(JanelaConfiguracao, ABackupFolderTheStationCannotWriteIsNamedWithTheSettingThatMovesIt) {
  WriteText(raiz_ + "/data/Resultados/indice.xml", "<DATAPACKET/>");
  // A plain file in the folder's place makes the backup fail whatever the rights of the user who
  // runs the tests.
  WriteText(dir_ / "bkp", "a file where the backup folder should be");
  auto janela = Abre();
  Clica(*janela, "adbSalvarBkp");
  ASSERT_EQ(Chaves(), (std::vector<std::string>{"msgBackup", "msgFalhaBackup"}));
  const std::string& texto = mensagens_.back().extra;
  // The message names the folder, and the next two checks ask for the file and the setting where
  // another place can be given.
  EXPECT_NE(texto.find("A estação não pode gravar na pasta:\r" + (dir_ / "bkp")), std::string::npos) << texto;
  EXPECT_NE(texto.find("res_opcoes.ini"), std::string::npos) << texto;
  EXPECT_NE(texto.find("[backup]: unidade"), std::string::npos) << texto;
  EXPECT_EQ(mensagens_.back().tipo, fumetra::ui::kMsgErro);
}

TEST_F(JanelaConfiguracao, BackupIsDisabledWithoutAnIndex) {
  // Removed before the window is made, which is when the test expects the button's state to be
  // settled.
  stdfs::remove(raiz_ + "/data/Resultados/indice.xml");
  auto janela = Abre();
  EXPECT_FALSE(Controle(*janela, "adbSalvarBkp").isEnabled());
}

TEST_F(JanelaConfiguracao, AWorkshopFieldOpensTheOnScreenKeyboardOnItself) {
  TConfGeral::GI().SetTecladoVirtual(true);
  // The keyboard must exist before the field is clicked; the finder below looks at this same
  // object.
  fumetra::ui::TfrmTeclado teclado;
  auto janela = Abre();
  auto& campo = Controle<QLineEdit>(*janela, "ledOficina");
  // Emptied, so that the final text is just what the keyboard typed.
  campo.clear();
  using fumetra::ui::TfrmTeclado;
  fumetra::testing::OperadorModal<TfrmTeclado> operador(
      [&teclado]() -> TfrmTeclado* { return teclado.isVisible() ? &teclado : nullptr; },
      [](TfrmTeclado& t) {
        Clica(t, "teclaA");
        Clica(t, "teclaEnter");
      });
  QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&campo, &clique);
  EXPECT_TRUE(operador.Agiu());
  // The keyboard must be working on the field that was clicked, and not on another field of the
  // page.
  EXPECT_EQ(teclado.Alvo(), &campo);
  EXPECT_EQ(campo.text(), "a");
}

TEST_F(JanelaConfiguracao, TheRestorePointWindowGivesTheSelectedLineAndNothingWithoutOne) {
  const std::vector<std::string> datas = {"01/02/2016 10:00:00", "01/02/2016 09:00:00", "05/01/2016 08:00:00"};
  using fumetra::ui::TfrmSelRestauracao;
  // Used by the three cases below; it gives null until the restore-point window is the active
  // modal one.
  const auto pronta = [] { return qobject_cast<TfrmSelRestauracao*>(QApplication::activeModalWidget()); };
  {
    fumetra::testing::OperadorModal<TfrmSelRestauracao> operador(pronta, [](TfrmSelRestauracao& j) {
      auto& lista = Controle<QListWidget>(j, "lsbDataHora");
      EXPECT_EQ(lista.item(0)->text(), "01/02/2016 10:00:00");
      lista.setCurrentRow(1);
      Clica(j, "adbOk");
    });
    EXPECT_EQ(fumetra::ui::EscolheRestauracao(nullptr, {}, datas), "01/02/2016 09:00:00");
  }
  {
    // Ok with no line selected must give nothing, rather than fall back on the first date.
    fumetra::testing::OperadorModal<TfrmSelRestauracao> operador(pronta, [](TfrmSelRestauracao& j) { Clica(j, "adbOk"); });
    EXPECT_EQ(fumetra::ui::EscolheRestauracao(nullptr, {}, datas), std::nullopt);
  }
  {
    fumetra::testing::OperadorModal<TfrmSelRestauracao> operador(pronta, [](TfrmSelRestauracao& j) {
      // A line is selected here, so the empty result comes from Cancel and not from a missing
      // selection.
      Controle<QListWidget>(j, "lsbDataHora").setCurrentRow(0);
      Clica(j, "adbCancelar");
    });
    EXPECT_EQ(fumetra::ui::EscolheRestauracao(nullptr, {}, datas), std::nullopt);
  }
}

}  // namespace

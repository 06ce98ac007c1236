#pragma once
// The configuration window: regulation, language, backup, instrument recognition, the workshop's
// data and logo, the instrument's registration data, the NOx sensor and the on-screen keyboard.
// The switches (recognition, NOx, keyboard) are written when pressed; everything else is stored
// by Ok (services::configuracao::GravaConfiguracao) and left as it was by Cancel.
//
// What the window asks of other windows and of the result store goes through TAcoes, so that
// tests can answer it; by default it shows the station's message dialogs, the file dialog, the
// option screens of data\conf\library.xml, the restore-point window and the configured backups.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backup/results_backup.h"
#include "configuracao/decisoes_configuracao.h"
#include "domain/enumerations.h"
#include "layout/janela_secundaria.h"
#include "messages/translator.h"
#include "widgets/smooth_button.h"

namespace fumetra::ui {

class TfrmConfiguracoes : public TJanelaSecundaria {
  Q_OBJECT
 public:
  using TPaginaConfig = services::configuracao::TPaginaConfig;

  struct TAcoes {
    // A message (catalogue key, extra text, kind of mostra_mensagem.h, button flags) → button.
    std::function<uint32_t(const std::string& chave, const std::string& extra, int tipo, uint32_t flags)> mostraMensagem;
    // The picture chosen for the logo (a native path), or nothing when cancelled.
    std::function<std::optional<std::string>()> escolheImagem;
    // One option screen of the configuration description on the node; its modal result.
    std::function<int(const std::string& node)> executaTelaOpcoes;
    // The restore point chosen among the listed date texts, or nothing.
    std::function<std::optional<std::string>(const std::vector<std::string>& datasHora)> escolheRestauracao;
    // The result store's backups as configured now.
    std::function<backup::ResultsBackup()> backups;
  };

  // pagina: the page shown when no language is configured yet.
  explicit TfrmConfiguracoes(QWidget* parent = nullptr, TPaginaConfig pagina = TPaginaConfig::Geral);

  TAcoes& Acoes() { return acoes_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CriaPaginaNorma();
  void CriaPaginaGeral();
  void CriaPaginaOficina();
  void CriaPaginaEquipamento();
  void CriaPaginaSoftware();
  void CriaBarra();
  // A text field with its caption on a page's form; it opens the on-screen keyboard when clicked.
  QLineEdit* NovoCampo(QFormLayout& forma, const char* nome, const char* rotulo);
  void Traduz();
  void Dispoe();

  void CarregaOficina();
  void CarregaEquipamento();
  void MontaListaNormas();
  void MostraNorma(int indice);
  void ColoreChaves();
  void ColoreChave(TSmoothButton& botao, bool ligado);
  void AlternaReconhecimento(domain::TEquipamento este, domain::TEquipamento outro);
  void EscolheLogotipo();
  bool CarregaImagemLogo(const std::string& caminho);
  void TabClicada(int indice);
  void SalvarBackup();
  void RestaurarBackup();
  void Ok();
  // Stores the chosen logo as "oficina" + its extension in the images folder: its stored name,
  // nothing when there is nothing to store, "" when it could not be stored.
  std::optional<std::string> GravaLogotipo();
  uint32_t Mensagem(const std::string& chave, const std::string& extra, int tipo, uint32_t flags);

  services::TTradutor tradutor_;
  services::TTradutor tradutorGeral_;
  TAcoes acoes_;
  TPaginaConfig paginaPedida_;
  std::string arquivoLogo_;  // the logo dialog's file name

  QTabWidget* pagConfig_;
  QWidget* pgtNorma_;
  QWidget* pgtGeral_;
  QWidget* pgtOficina_;
  QWidget* pgtEquipamento_;
  QWidget* pgtSoftware_;
  QComboBox* cbxNormas_;
  QLineEdit* ledPais_;
  QPlainTextEdit* memExtra_;
  QGroupBox* grpTestes_;
  QCheckBox* ckbGases_;
  QCheckBox* ckbOpacidade_;
  TSmoothButton* adbLimites_;
  QGroupBox* grpBackup_;
  TSmoothButton* adbSalvarBkp_;
  TSmoothButton* adbRestaurarBkp_;
  QGroupBox* grpIdioma_;
  QComboBox* silCombo_;
  QGroupBox* grpReconhecer_;
  TSmoothButton* btnGases_;
  TSmoothButton* btnOpacidade_;
  QLineEdit* ledOficina_;
  QLineEdit* ledEndereco_;
  QLineEdit* ledOutros_;
  QFrame* pnlLogo_;
  QLabel* lblPnlLogo_;
  QLabel* imgLogo_;
  QLineEdit* edtNrSerial_;
  QLineEdit* edtHomologacao_;
  QLineEdit* edtPEF_;
  QGroupBox* grpNOx_;
  TSmoothButton* adbNOx_;
  TSmoothButton* adbTeclado_;
  TSmoothButton* adbOk_;
  TSmoothButton* adbCancel_;
  std::vector<std::pair<QLabel*, const char*>> rotulos_;
};

// The configuration window as the main window opens it (from its button, or at start-up on the
// page of the missing setting): created with its owner, fitted to the work rectangle, shown
// modally and freed; its modal result (1 Ok, 2 Cancel).
int ExecutaConfiguracao(QWidget* dono, TfrmConfiguracoes::TPaginaConfig pagina = TfrmConfiguracoes::TPaginaConfig::Geral);

}  // namespace fumetra::ui

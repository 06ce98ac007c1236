#pragma once
// The station's main window: maximised, frameless, a title strip (logo, title, software version and
// regulation, connected instrument, clock) and a button bar (start test, instrument functions,
// result search, configuration, exit). It carries the whole start-up of the station: configuration,
// data folders, colours and number format on creation; language form, log, recognition hooks,
// result import and the windows that live until exit on its first show; recognition, the language
// and regulation checks, the start-up reminder and the update check after its first resize.
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "messages/translator.h"
#include "principal/servicos_principal.h"

namespace fumetra::services {
class TfrmIdioma;
}

namespace fumetra::ui {

class TSmoothButton;
class TSmoothPanel;
class TfrmBuscandoEquip;
class TfrmMsgAguarde;
class TfrmOnCount;
class TfrmTeclado;

class TfrmPrincipal : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kAlturaTitulo = 66;
  static constexpr int kAlturaBarraPaisagem = 66;
  static constexpr int kAlturaBarraRetrato = 128;
  static constexpr int kLarguraEquipamento = 136;

  // Without a fábrica the station's own services; with one, the services it makes for this window.
  using FabricaServicos = std::function<TServicosPrincipal(TfrmPrincipal&)>;
  explicit TfrmPrincipal(FabricaServicos fabrica = {});
  ~TfrmPrincipal() override;

  // 0 until the start-up checks have run, then 1.
  int Tag() const { return tag_; }
  const QRect& vBoundsRect() const { return vBoundsRect_; }
  const std::string& vVersaoSoftware() const { return vVersaoSoftware_; }

  // An exception that reached the application: logged; while the test window exists, that window
  // handles it as well.
  void ApplicationEvents1Exception(const std::string& mensagem);

  // Handlers of the recognition hooks and of the opacimeter functions window.
  void OnSetEquip(bool configurado);
  void OnProgresso(int estado, int percentual);
  void OnErroEquip(uint32_t codigo);
  domain::TEquipamento OnDebugEquip();
  double OnCalibracaoOpa();

  void AtualizaVersaoNorma();
  void tmrHoraTimer();

  // The buttons and the instrument caption.
  void btnIniciaTesteClick();
  void btnFuncoesEquipClick();
  void btnBuscaResultadoClick();
  void btnConfiguracoesClick();
  void btnSairClick();
  void pnlEquipamentoClick();

  TSmoothPanel& pnlTitulo() { return *pnlTitulo_; }
  TSmoothPanel& pnlEquipamento() { return *pnlEquipamento_; }
  TSmoothPanel& pnlBarra() { return *pnlBarra_; }
  QLabel& lblTitulo() { return *lblTitulo_; }
  QLabel& lblVersaoNorma() { return *lblVersaoNorma_; }
  QLabel& lblTimer() { return *lblTimer_; }
  QLabel& lblEquipamento() { return *lblEquipamento_; }
  QLabel& imgLogo() { return *imgLogo_; }
  QLabel& imgFundo() { return *imgFundo_; }
  QLabel& imgLogoCentral() { return *imgLogoCentral_; }
  TSmoothButton& btnIniciaTeste() { return *btnIniciaTeste_; }
  TSmoothButton& btnFuncoesEquip() { return *btnFuncoesEquip_; }
  TSmoothButton& btnBuscaResultado() { return *btnBuscaResultado_; }
  TSmoothButton& btnConfiguracoes() { return *btnConfiguracoes_; }
  TSmoothButton& btnSair() { return *btnSair_; }
  QTimer& tmrHora() { return tmrHora_; }

  // The windows that live until exit, once created.
  TfrmOnCount* frmOnCount() const { return frmOnCount_.get(); }
  TfrmMsgAguarde* frmMsgAguarde() const { return frmMsgAguarde_.get(); }
  TfrmBuscandoEquip* frmBuscandoEquip() const { return frmBuscandoEquip_.get(); }
  // The station's own set-up of these windows (the default of CriaJanelasPermanentes).
  void CriaJanelasPermanentes();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void FormCreate();
  void CriaControles();
  void CriaDiretorios();
  void CarregaLayout();
  // The layout's title in the configured language.
  void AtualizaTitulo();
  void FormShow();
  void InicializaPrincipal();
  void FormResize();
  void PosicionaBotoes(bool retrato);
  void AjustaFonteTitulo();
  void CentralizaRotulo(QLabel& rotulo);
  void AgendaInicializa();
  void Inicializa();
  void VerificaConfiguracao();
  // The recognition's work rectangle: the bounds below the title strip.
  void InstalaGanchos();
  void Traduz();
  void Log(const std::string& nome, const std::string& valor);
  domain::TResultado BuscaEquipamento();
  std::string Texto(std::string_view chave) const;

  TServicosPrincipal servicos_;
  services::TTradutor silTradutor_;
  std::unique_ptr<services::TfrmIdioma> frmIdioma_;

  TSmoothPanel* pnlTitulo_;
  QLabel* lblTitulo_;
  QLabel* imgLogo_;
  QLabel* lblVersaoNorma_;
  TSmoothPanel* pnlEquipamento_;
  QLabel* lblTimer_;
  QLabel* lblEquipamento_;
  QLabel* imgFundo_;
  QLabel* imgLogoCentral_;
  TSmoothPanel* pnlBarra_;
  TSmoothButton* btnIniciaTeste_;
  TSmoothButton* btnFuncoesEquip_;
  TSmoothButton* btnBuscaResultado_;
  TSmoothButton* btnConfiguracoes_;
  TSmoothButton* btnSair_;
  QTimer tmrHora_;

  std::unique_ptr<TfrmOnCount> frmOnCount_;
  std::unique_ptr<TfrmMsgAguarde> frmMsgAguarde_;
  std::unique_ptr<TfrmBuscandoEquip> frmBuscandoEquip_;
  std::unique_ptr<TfrmTeclado> frmTeclado_;

  QRect vBoundsRect_;
  std::string vVersaoSoftware_;
  bool equipamentoConfigurado_ = false;
  bool exibida_ = false;    // the first-show set-up has run
  // What the start-up recovery found, logged once the log is open.
  fs::CleanupReport recuperacao_;  // logged at first show; its failures shown at the start-up sequence
  bool agendada_ = false;   // a start-up sequence waits in the event queue
  bool saindo_ = false;     // the backup offer has run
  int tag_ = 0;
};

}  // namespace fumetra::ui

#pragma once
// The test window: runs one test of the current regulation from start to end. Once shown it
// recognises the instrument, loads and binds the regulation's plug-in, runs the daily leak test of
// the gas analyser and calls the plug-in's IniciaTeste from its one-shot timer; the plug-in then
// calls back into this window (the instrument callbacks through TManipuladoresInstrumento, the
// screen callbacks here) while the operator's controls act on the test re-entrantly, through the
// message pumping the plug-in asks for. When IniciaTeste returns the window shows the outcome,
// unloads the plug-in and closes.
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "domain/enumerations.h"
#include "hospedeiro/manipuladores_instrumento.h"
#include "leitura/leitura.h"
#include "pluginhost/callback_binding.h"
#include "pluginhost/plugin_library.h"

class QLabel;
class QSlider;
class QWidget;

namespace fumetra::ui {

class TGaugeRpm;
class TListaParams;
class TfrmConfParams;
class TfrmMsgOficial;
class TfrmParam;
class TSliderTemperatura;
class TSmoothButton;
class TSmoothPanel;

// What the window asks of the station; the defaults are the station's own (recognition, drivers,
// messages). Tests replace the parts they script.
struct TServicosTeste {
  std::function<domain::TResultado()> buscaEquipamento;
  std::function<void(domain::TResultado)> mensagemResultado;
  std::function<uint32_t(const std::string& texto, domain::T_TipoMsg tipo)> mostraMsgTipo;
  std::function<void(uint32_t codigo)> mostraExcecao;  // an instrument's error number
  std::function<bool()> debugAtivo;                     // simulator mode
  std::function<void(QWidget* dono)> iniciaDebug;       // opens the simulator window
  std::function<void()> finalizaDebug;                  // closes it
  services::leitura::TInstrumentosLeitura instrumentos;
  static TServicosTeste DaEstacao();
};

class TfrmK7Principal : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmK7Principal(QWidget* dono, TServicosTeste servicos = TServicosTeste::DaEstacao());
  ~TfrmK7Principal() override;

  // Loads the plug-in of a stored path and binds it: its exports, the installation folder and the
  // 23 callbacks. False (nothing left loaded) when the file is missing, does not load or lacks an
  // export.
  bool CarregaDll(const std::string& caminho);
  // Stops the running test: the plug-in is asked to interrupt and the reading ends.
  void Parar();
  void SetPausa(bool pausa);
  // An exception that reached the event loop during the test: shown, logged, the test stopped and
  // the control bar usable again.
  void ExcecaoAplicacao(const std::string& mensagem);

  bool EmTeste() const { return vEmTeste; }
  domain::TTipoTeste TipoTeste() const { return vTipoTeste; }
  TListaParams* Params() const { return fParams.get(); }
  TGaugeRpm& agRpm() { return *agRpm_; }
  TSliderTemperatura& trTemp() { return *trTemp_; }
  TfrmParam* vRpm() const { return vRpm_; }
  TfrmMsgOficial* frmMsgOficial() const;
  TfrmConfParams* frmConfParams() const;
  const pluginhost::PluginLibrary& Plugin() const { return plugin_; }
  domain::TResultado UltimoResultado() const { return ultimoResultado_; }
  // The 23 handlers as the plug-in receives them.
  const pluginhost::PluginHandlers& Handlers() const { return handlers_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // Escape and the window's close are ignored from the moment the window shows until its run has
  // ended: the test goes on underneath and the window closes by itself when it is over.
  void reject() override;

 private:
  void CriaControles();
  void CriaParametros(domain::TTipoTeste tipo);
  void Iniciar();
  void ExecutaTeste();
  bool VerificaEstanqueidade();
  void FinalizaDebug();
  void Reorganiza();
  void OrganizaAnalogico();
  void OrganizaGrade();
  // The banner above the control bar, and the parameter area shortened by its height.
  void PosicionaBanner();
  void OnFull(TfrmParam& painel);
  void AtualizaRpm(uint32_t rpm);
  void AtualizaTemp(uint16_t temp);
  // The temperature label follows the slider's thumb.
  void PosicionaRotuloTemp();
  void AtualizaPaineis();
  void OnCustomException(uint32_t codigo);
  void OnInterrompido();
  void Log(const std::string& nome, const std::string& valor);
  void Processa();
  domain::TEquipamento Equipamento() const;  // the configured instrument
  bool RpmHabilitado() const;
  bool TempHabilitado() const;
  bool NOxHabilitado() const;
  bool Oficial() const { return vTipoTeste == domain::TTipoTeste::Oficial; }

  // Controls.
  void btnPausaClick();
  void btnPlayClick();
  void btnGeraRelClick();
  void btnInterrompeOficialClick();
  void btnFecharClick();
  void btnParametrosClick();
  void btnFuncoesEquipClick();
  void btnRpmEnabledClick();
  void btnTempEnabledClick();
  void AbreFatorRpm();

  // The screen callbacks of the plug-in.
  pluginhost::PluginHandlers Manipuladores();
  uint32_t OnDllMsg(const std::string& texto, domain::T_TipoMsg tipo);
  void OnDllCarregaParams(domain::TTipoTeste tipo);
  bool OnDllMsgOficial(const std::string& texto, int32_t cor, int32_t contador);
  void OnDllClearMsg();
  bool OnDllSetFaixaParam(const std::string& nome, domain::TCategoriaParam categoria, double inf, double sup);
  void OnDllPiscaParam(const std::string& nome, bool pisca);
  bool OnDllAtualizaCalculados(std::span<const std::string> nomes, std::span<const double> valores);
  void OnDllFinalizaLeitura();
  uint32_t OnDllSolicitaPreInspecao(const std::string& xml, const std::string& ini);
  void OnDllMostraPaineis(bool analogico, bool parametros);
  void OnDllShowResultado(uint32_t codigo);
  void OnDllClearParams();
  int32_t OnDllSolicitaSelecionador(const std::string& dirNorma, const std::string& node);
  int32_t OnDllSolicitaForm(const std::string& node, bool libraryNorma, const std::string& ini);

  TServicosTeste servicos_;
  domain::TTipoTeste vTipoTeste = domain::TTipoTeste::Continuo;
  std::unique_ptr<TListaParams> fParams;
  std::unique_ptr<services::leitura::TLeitura> vLeituras;
  std::unique_ptr<services::hospedeiro::TManipuladoresInstrumento> instrumentos_;
  pluginhost::PluginLibrary plugin_;
  pluginhost::PluginHandlers handlers_;
  bool vEmTeste = false;
  bool rpmDesligadoDeVez_ = false;
  bool tempDesligadoDeVez_ = false;
  bool emExecucao_ = false;
  bool organizandoGrade_ = false;  // shown and its run (recognition, test, clean-up) not ended yet
  int vHeightPnlParams = 0;
  domain::TResultado ultimoResultado_ = domain::TResultado::tErrNone;
  std::string sigla_;

  QWidget* pnlFundo_;
  QLabel* imgFundo_;
  QWidget* pnlAnalogico_;
  QLabel* imgRpm_;
  TGaugeRpm* agRpm_;
  TSliderTemperatura* trTemp_;
  QLabel* fpnPosTemp_;
  TSmoothButton* btnTempEnabled_;
  TSmoothButton* btnRpmEnabled_;
  QWidget* pnlDebug_;
  QLabel* pnlBomba_;
  QWidget* pnlParams_;
  TSmoothPanel* pnlControle_;
  TSmoothButton* btnParametros_;
  TSmoothButton* btnFechar_;
  TSmoothButton* btnFuncoesEquip_;
  TSmoothButton* btnPausa_;
  TSmoothButton* btnPlay_;
  TSmoothButton* btnGeraRel_;
  TSmoothButton* btnInterrompeOficial_;
  QTimer tmrIniciaTeste_;
  TfrmParam* vRpm_ = nullptr;
  QPointer<TfrmMsgOficial> frmMsgOficial_;
  QPointer<QDialog> frmFuncoes_;  // the instrument functions window while it is open
  QPointer<TfrmConfParams> frmConfParams_;  // created at the first use, freed with the window
};

// The test window open at the moment, or null.
TfrmK7Principal* frmK7Principal();

// The main window's Start: the test window over `limites`, run modally and freed.
void AbreTeste(QWidget* dono, const QRect& limites, TServicosTeste servicos = TServicosTeste::DaEstacao());

}  // namespace fumetra::ui

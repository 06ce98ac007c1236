#pragma once
// The option screen: one window class that builds its controls at run time from one node of an
// XML description and writes the operator's answers into an INI file. The decisions (which keys
// are written, what a choice does, the notices) are taken by services::opcoes::TTelaOpcoes; this
// window shows its state and passes the operator's actions to it.
//
// Callers create a screen, set its language and files, show it modally and free it; the modal
// result is 1 (Next completed the screen), 4 (Back) or 2 (Cancel, or closed after an opening
// notice).
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "layout/janela_secundaria.h"
#include "options/tela_opcoes.h"
#include "widgets/smooth_button.h"

class QLineEdit;
class QPlainTextEdit;

namespace fumetra::ui {

class TPainelAlinhado;

class TfrmOpcoes : public TJanelaSecundaria {
  Q_OBJECT
 public:
  explicit TfrmOpcoes(QWidget* parent = nullptr);
  ~TfrmOpcoes() override;

  // "Português", "English", "Español" or a two-letter code (see SiglaIdiomaTela).
  void SetIdioma(const std::string& idioma);
  const std::string& Idioma() const { return idioma_; }
  void SetPathNorma(const std::string& pathNorma) { pathNorma_ = pathNorma; }
  const std::string& PathNorma() const { return pathNorma_; }

  // Description = pathNorma + xmlConfig (the second part begins with "\"); the answer file is a
  // full path. Paths are in the stored form ('\' separators, any letter case).
  void SetInfoFile(const std::string& pathNorma, const std::string& xmlConfig, const std::string& node,
                   const std::string& iniResp);
  // The same, with the fuel file pathNorma + iniComb (the fuel screen).
  void SetInfoFile(const std::string& pathNorma, const std::string& xmlConfig, const std::string& iniComb,
                   const std::string& node, const std::string& iniResp);

  // 1 once the screen was built and its answers loaded (the window's tag), else 0.
  int Tag() const { return modelo_.Construida() ? 1 : 0; }
  const services::opcoes::TTelaOpcoes& Modelo() const { return modelo_; }

  // How notices are shown; by default the station's error message dialog (title "Erro").
  void SetMostraAviso(std::function<void(const std::string&)> mostra) { mostraAviso_ = std::move(mostra); }
  // How a text field opens the on-screen keyboard (the field, and the panel to move aside for a
  // memo); by default the station's keyboard of the run, when there is one.
  static void SetAbreTeclado(std::function<void(QWidget* campo, QWidget* mover)> abre);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // Only Cancel, Back and Next end the screen; Escape is the screen's own key.
  void reject() override {}

 private:
  struct TControle {
    services::opcoes::TRefObj ref;
    QWidget* widget = nullptr;
  };

  void IniciaTela();
  void CriaControles();
  QWidget* CriaControle(const services::opcoes::TObj& obj, QWidget& painel);
  void AplicaLayoutTela();
  void Sincroniza();
  void Executa(const services::opcoes::TEfeito& efeito);
  void DispoeControle();
  void AlargaParaMostrarTudo(const std::vector<TPainelAlinhado*>& paineis);
  void Foca(const std::string& nome);
  QWidget* Controle(const std::string& nome);
  const TControle* ControleDe(const QObject* widget) const;
  bool TeclaPermitida(const TControle& controle, const QString& texto) const;
  // Tells the operator, once the change that filled a text field is done, that what went past
  // its largest length was left out.
  void AvisaTextoCheio(size_t maximo);

  services::opcoes::TTelaOpcoes modelo_;
  std::string idioma_, pathNorma_, xmlConfig_, iniComb_, node_, iniResp_;
  bool iniciada_ = false;
  bool sincronizando_ = false;
  bool avisoCheioPendente_ = false;

  TPainelAlinhado* pnlObj_;
  TSmoothPanel* pnlBarra_;
  TSmoothButton* adbVoltar_;
  TSmoothButton* adbProximo_;
  TSmoothButton* adbCancelar_;
  QTimer* tmrErro_;
  QColor corSelecionado_, corNSelecionado_;
  std::vector<TControle> controles_;
  std::map<std::string, QWidget*> porNome_;  // built panels and controls by folded name
  std::function<void(const std::string&)> mostraAviso_;
};

}  // namespace fumetra::ui

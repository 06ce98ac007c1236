#pragma once
// A parameter panel: a small frameless window docked into a panel of the test window, with a
// title strip, a seven-segment display of the value (or, after a touch on it, the graph of the
// values so far), the limits of the quantity under it and an optional extra text at the right of
// the title. A value is green inside its limits, red outside, white while it has no range.
//
// The panel is docked (a shown child of its parent control) or undocked (hidden, without a
// parent), so that a hidden panel is not among its parent's children.
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace fumetra::ui {

class TDisplayDigital;
class TGraficoParam;
class TSmoothPanel;

class TfrmParam : public QWidget {
  Q_OBJECT
 public:
  using Evento = std::function<void(TfrmParam&)>;

  // Named `nome` (the name by which the host and the plug-in address it), docked into `pai` and
  // shown. The display (and with it the graph) responds to touches only on the test window's
  // parameter area ("pnlParams").
  TfrmParam(const QString& nome, QWidget* pai);
  ~TfrmParam() override;

  // Title, decimals from the number format ("0.00" gives 2), and limits. The title strip shows
  // only with a title.
  void SetParam(const QString& titulo, const QString& formato, double limiteInf, double limiteSup);
  // Limit labels in the station's number format, visible only when the limits differ; an upper
  // limit below the lower one shows "---".
  void SetFaixa(double limiteInf, double limiteSup);
  // Shows the value, adds it to the graph and colours both by the limits; then lets pending
  // events run.
  void SetValue(double valor);
  // Display 0, graph emptied, grey segments, no blinking (the limits stay).
  void Clear();
  // The title is hidden and shown every 450 ms while blinking, and stays shown after.
  void SetPisca(bool pisca);
  bool Pisca() const { return pisca_; }
  void SetExtra(const QString& texto);
  QString Extra() const;
  // Docks into the parent control and shows, or hides and undocks.
  void Mostra(bool visivel);
  bool Visivel() const { return visivel_; }

  QString Descricao() const;
  double Valor() const;
  double LimiteInf() const { return limiteInf_; }
  double LimiteSup() const { return limiteSup_; }
  bool Habilitado() const { return habilitado_; }
  void SetHabilitado(bool habilitado) { habilitado_ = habilitado; }
  uint8_t Status() const { return status_; }
  void SetStatus(uint8_t status) { status_ = status; }
  double ProporcaoDigital() const { return proporcaoDigital_; }
  void SetProporcaoDigital(double proporcao);
  // When set, the window fits its height to its content.
  bool Auto() const { return auto_; }
  void SetAuto(bool automatico);
  QWidget* Pai() const { return pai_; }
  // Whether a touch on the display switches to the graph (never outside the parameter area).
  bool DisplayClicavel() const { return displayClicavel_; }
  void SetDisplayClicavel(bool clicavel) { displayClicavel_ = clicavel && naAreaParametros_; }
  bool MostrandoGrafico() const;

  void SetOnFull(Evento evento) { onFull_ = std::move(evento); }
  const Evento& OnFull() const { return onFull_; }
  void SetOnClickExtra(Evento evento) { onClickExtra_ = std::move(evento); }

  TDisplayDigital& Display() { return *ssaDigital_; }
  TGraficoParam& Chart1() { return *chart1_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Reorganiza();
  void MostraGrafico(bool grafico);
  void TickPisca();

  QWidget* pnlFundo_;
  TDisplayDigital* ssaDigital_;
  TGraficoParam* chart1_;
  QWidget* pnlTitulo_;
  TSmoothPanel* pnlTituloSuave_;
  QLabel* lblTitulo_;
  QLabel* lblExtra_;
  QWidget* pnlFaixa_;
  TSmoothPanel* pnlLimites_;
  QLabel* lblMin_;
  QLabel* lblMax_;
  QTimer* tmrPisca_;

  QPointer<QWidget> pai_;
  bool habilitado_ = true;
  bool visivel_ = false;
  bool pisca_ = false;
  int tagPisca_ = 0;
  bool auto_ = false;
  bool naAreaParametros_ = false;
  bool displayClicavel_ = false;
  bool reorganizando_ = false;
  uint8_t status_ = 0;
  double limiteInf_ = 0;
  double limiteSup_ = 0;
  double proporcaoDigital_;
  Evento onFull_;
  Evento onClickExtra_;
};

}  // namespace fumetra::ui

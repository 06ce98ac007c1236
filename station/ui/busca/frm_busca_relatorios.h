#pragma once
// The result search: the official tests of the results index in a grid, filtered as the operator
// types (after more than 200 ms without a key), sorted by a click on a column title; a test is
// opened in the report window or its details shown only after its stored records passed their
// integrity checks, and a test can be deleted from the index.
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "busca/debounce_pesquisa.h"
#include "busca/modelo_resultados.h"
#include "domain/records.h"
#include "layout/janela_secundaria.h"
#include "messages/translator.h"

class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace fumetra::ui {
class TSmoothButton;
}

namespace fumetra::ui::busca {

class TfrmBuscaRelatorios : public TJanelaSecundaria {
  Q_OBJECT
 public:
  explicit TfrmBuscaRelatorios(QWidget* parent = nullptr);
  ~TfrmBuscaRelatorios() override;

  // The record under the cursor, if any.
  const services::busca::TRegistroIndice* RegistroAtual() const;
  const TModeloResultados& Modelo() const { return *modelo_; }
  bool IndiceAberto() const { return indiceAberto_; }
  const domain::TDetalhesTeste& Detalhes() const { return vDetalhes; }

  // The operator's actions (buttons, grid, menu).
  void AbreResultado();
  void MostraDetalhes();
  void Exclui();
  void OrdenaColuna(int coluna);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void AbreIndice();
  void CarregaRegistros();
  void AposAbertura();
  // "Tests listed: n" under the grid, in the window's language.
  void MostraQuantidade();
  void AplicaFiltro();
  void tmrPesquisaTimer();
  void AjustaColunas();
  void Reposiciona();
  void Traduz();
  void SelecionaLinha(std::optional<size_t> linha);
  std::optional<std::string> PastaAtual() const;
  // Runs the action on the current record's test folder; an error is logged under the step and
  // shown as a warning.
  void ComTesteAtual(const std::string& passo, const std::function<void(const std::string&, int64_t)>& acao);
  void MostraAviso(const std::string& mensagem);
  void Registra(const std::string& passo, const std::string& detalhe);

  services::TTradutor silTradutor;
  TModeloResultados* modelo_;
  QTableView* dbgResultados;
  QMenu* pmnResultados;
  QLabel* lblQtdRes;
  QLabel* lblPesquisar;
  QLineEdit* ledPesquisar;
  TSmoothButton* adbExcluir;
  TSmoothButton* adbVisualizar;
  TSmoothButton* adbFechar;
  QTimer tmrPesquisa;

  services::busca::TDebouncePesquisa debounce_;
  bool vOtimizarBusca = false;
  bool indiceAberto_ = false;
  bool primeiraExibicao_ = true;
  std::string vOrderBy;
  domain::TDetalhesTeste vDetalhes;
};

}  // namespace fumetra::ui::busca

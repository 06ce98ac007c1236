#pragma once
// The report window: the report of one stored test in an embedded preview, printed, exported to
// PDF and commented; the test's PDF is written into its result folder when the window closes
// (unless it exists already and no comment was stored).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "domain/records.h"
#include "layout/janela_secundaria.h"
#include "widgets/smooth_button.h"
#include "messages/translator.h"
#include "report/layout/dados_relatorio.h"
#include "report/layout/layout_relatorio.h"
#include "report/layout/variaveis_relatorio.h"
#include "report/pintor_relatorio.h"

class QFrame;

namespace fumetra::ui::relatorio {

using fumetra::ui::TJanelaSecundaria;
using fumetra::ui::TSmoothButton;

class TVisualizadorRelatorio;

class TfrmRelatorio : public TJanelaSecundaria {
 public:
  explicit TfrmRelatorio(QWidget* parent = nullptr);
  ~TfrmRelatorio() override;

  // Shows the report of test `cod` modally. An empty folder finds the record in the results index
  // and derives the folder from it. Nothing is shown when the record, its templates or its layout
  // are missing.
  void ShowResultado(const std::string& dirRelatorio, int64_t cod);

  // The result folder of the test the window shows; empty before a report was shown.
  const std::string& DirRelatorioAtual() const { return vDirRelatorioAtual; }
  const domain::TDetalhesTeste& Detalhes() const { return vDetalhes; }
  const services::relatorio::TRelatorioPreparado* Preparado() const { return preparado_.get(); }

 protected:
  void done(int resultado) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool CarregaRelatorio(const std::string& dirRelatorio, int64_t cod, int64_t tipoTeste, const std::string& sigla,
                        const std::string& pastaModelo);
  void CarregaTraducao(const std::string& sigla);
  void CarregaVariaveis();
  // A field of the shown test's general record ("" when missing).
  std::string CampoGeral(std::string_view campo) const;
  void PreparaRelatorio();
  void Traduz();
  void adbImprimirClick();
  void adbPdfClick();
  void adbComentariosClick();
  void GravaPdfAoFecharJanela();
  void OrganizaBarra();

  services::TTradutor silTradutor;
  TPintorRelatorio pintor_;
  QFrame* pnlBorda;
  TSmoothButton* adbImprimir;
  TSmoothButton* adbFechar;
  TSmoothButton* adbPdf;
  TSmoothButton* adbComentarios;
  TVisualizadorRelatorio* frxPreview1;

  services::relatorio::TLayoutRelatorio layout_;
  services::relatorio::TDadosRelatorio dados_;
  services::relatorio::TVariaveisRelatorio variaveis_;
  std::unique_ptr<services::relatorio::TRelatorioPreparado> preparado_;

  domain::TDetalhesTeste vDetalhes;
  std::string vPathResultados;
  std::string vDir;
  std::string vDirModeloRelatorio;
  std::string vDirRelatorioAtual;
  int64_t vCod = 0;
  bool vComentClicked = false;
};

}  // namespace fumetra::ui::relatorio

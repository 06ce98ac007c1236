// The report to PDF, as the report window's PDF button makes it (the stored test's report laid out
// on its pages, then painted into the PDF file), against the floor of one page with one line of
// text written by QPdfWriter at the same resolution. The stored test is the sample Cendoro car with
// two exhausts that the report tests print.
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "amostras_relatorio.h"
#include "benchmarks.h"
#include "config/conf_geral.h"
#include "datapacket/packet_reader.h"
#include "medicao.h"
#include "report/carga_dados.h"
#include "report/config_rel.h"
#include "report/exporta_pdf.h"
#include "report/layout/layout_parser.h"
#include "report/layout/paginacao.h"
#include "report/pasta_relatorio.h"
#include "report/pintor_relatorio.h"
#include "results/result_store_layout.h"
#include "support/temp_tree.h"

namespace fumetra::tools::bench {
namespace {

using namespace services::relatorio;

QApplication& AplicacaoQt() {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char nome[] = "fumetra-bench";
  static char* argv[] = {nome, nullptr};
  static QApplication aplicacao(argc, argv);
  return aplicacao;
}

// What the report window holds once a stored test is shown: the layout, the data sets and the
// variables (every one without a value shows the dash, as the window shows it).
struct TRelatorioCarregado {
  TLayoutRelatorio layout;
  TDadosRelatorio dados;
  TVariaveisRelatorio variaveis;
};

TRelatorioCarregado CarregaAmostraCarro(const std::string& instalacao) {
  const auto amostras = testing::Amostras();
  const auto carro = std::find_if(amostras.begin(), amostras.end(),
                                  [](const testing::TAmostra& a) { return a.nome == "Cendoro_carro"; });
  if (carro == amostras.end()) throw std::runtime_error("no sample Cendoro car test");
  const testing::TTesteGravado teste = testing::GravaAmostra(instalacao, *carro, 7);

  const datapacket::DataPacket geral = datapacket::LoadDataPacket(teste.pasta + "\\" + std::string(results::kGeral));
  const auto campo = [&](const char* nome) { return geral.Text(0, geral.FieldIndex(nome)); };
  const int64_t tipoTeste = geral.Integer(0, geral.FieldIndex("tipo_teste")).value_or(0);
  const std::string modelos = PastaModeloRelatorio(instalacao, tipoTeste, campo("equip"), campo("layout"));
  const std::optional<TConfigRel> config = LeConfigRel(modelos + "\\" + std::string(kConfigRel));
  if (!config) throw std::runtime_error("cannot read the report templates in " + modelos);

  TRelatorioCarregado r;
  r.dados = CarregaDataSets(*config, teste.pasta, teste.cod).dados;
  r.layout = LeLayout(modelos + "\\" + std::string(ArquivoLayoutRelatorio(tipoTeste)));
  for (const std::string& nome : r.layout.variaveis) r.variaveis.Declara(nome);
  r.variaveis.PreencheSemValor();
  return r;
}

void UmaPagina(const std::string& arquivo) {
  QPdfWriter escritor(QString::fromStdString(arquivo));
  escritor.setResolution(300);
  QPainter pintor(&escritor);
  pintor.drawText(QPointF(200, 200), QStringLiteral("Relatório"));
}

}  // namespace

void BenchPdf(int vezes) {
  AplicacaoQt();
  testing::TempDir pasta;
  const std::string instalacao = pasta / "instalacao";
  for (const char* sub : {"data", "imgs"}) testing::CopyTree(testing::StageDir() + "/" + sub, instalacao + "/" + sub);
  config::TConfGeral::GI().SetDirInstalacao(instalacao);
  const TRelatorioCarregado carregado = CarregaAmostraCarro(instalacao);

  ui::relatorio::TPintorRelatorio pintor;
  size_t paginas = 0;
  const auto relatorio = [&] {
    const TRelatorioPreparado preparado =
        PreparaRelatorio(carregado.layout, carregado.dados, carregado.variaveis, ui::relatorio::TMedidorTextoQt());
    ui::relatorio::ExportaPdf(pintor, preparado, pasta / "relatorio.pdf");
    paginas = preparado.paginas.size();
  };
  const std::string pagina = pasta / "pagina.pdf";
  // Fonts, pictures and the PDF engine are loaded on first use: once each before timing.
  relatorio();
  UmaPagina(pagina);

  std::vector<Tempo> tRelatorio, tPagina;
  for (int i = 0; i < vezes; ++i) {
    {
      const Cronometro c;
      UmaPagina(pagina);
      tPagina.push_back(c.Desde());
    }
    {
      const Cronometro c;
      relatorio();
      tRelatorio.push_back(c.Desde());
    }
  }
  Titulo("report to PDF (sample Cendoro car, 2 exhausts, " + std::to_string(paginas) + " page(s)), median of " +
         std::to_string(vezes));
  Linha("report laid out and written to PDF (CPU)", Mediana(tRelatorio).cpuMs, Mediana(tPagina).cpuMs,
        "no worse than today (floor: one QPdfWriter page, one line)");
  Linha("report laid out and written to PDF (wall)", Mediana(tRelatorio).paredeMs, Mediana(tPagina).paredeMs);
}

}  // namespace fumetra::tools::bench

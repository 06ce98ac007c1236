/*
 * Draws paginated report pages on a Qt paint device and measures text for the pagination that
 * comes before. Item positions are in millimetres and become logical units through kUnidadesPorMm;
 * PintaPagina then scales a whole page of those units into a target rectangle. Measuring and
 * drawing both take their font from FonteRelatorio, so lines broken during pagination keep to the
 * same metrics when painted. PintaRelatorio prepares the device and feeds it page by page.
 */
#include "report/pintor_relatorio.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTextLayout>
#include <cmath>

#include "paths/path_resolver.h"

namespace fumetra::ui::relatorio {
namespace {

using services::relatorio::TAlinhamento;
using services::relatorio::kMargemTextoHorizontal;
using services::relatorio::kMargemTextoSuperior;
using services::relatorio::TItemPagina;
using services::relatorio::TTextoQuebrado;
using services::relatorio::TTipoObjeto;

// An inch is 72 points or 25.4 mm, so a 12-point font is about 4.23 mm.
constexpr double kMmPorPonto = 25.4 / 72;

QRectF RetanguloDoItem(const TItemPagina& item) {
  return QRectF(item.x * kUnidadesPorMm, item.y * kUnidadesPorMm, item.largura * kUnidadesPorMm,
                item.altura * kUnidadesPorMm);
}

QColor Cor(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u)); }

QString TextoImpresso(const std::string& texto) {
  QString qtexto = QString::fromStdString(texto);
  // The pair goes first: replacing the lone CR before it would turn one line end into two.
  qtexto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  qtexto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return qtexto;
}

// The lines as pagination broke them, one under the other from the top of the box, never
// wrapped again. A fixed box shows the lines that fit in it whole (the first one always); the
// others are not drawn at all, so a PDF holds no text that its page does not show.
void PintaLinhas(QPainter& painter, const TItemPagina& item, const QRectF& caixa) {
  const QFont fonte = FonteRelatorio(item.fonte);
  const QFontMetricsF metricas(fonte);
  painter.setFont(fonte);
  painter.setPen(Cor(item.cor));
  const double margem = kMargemTextoHorizontal * kUnidadesPorMm;
  const double largura = caixa.width() - 2 * margem;
  // drawText takes the baseline, not the top, so the first line sits one ascent below the margin.
  double base = caixa.top() + kMargemTextoSuperior * kUnidadesPorMm + metricas.ascent();
  const double passo = item.alturaLinha * kUnidadesPorMm;
  const double folga = 0.01 * kUnidadesPorMm;
  for (size_t i = 0; i < item.linhas.size(); ++i) {
    const double fundoDaLinha = caixa.top() + kMargemTextoSuperior * kUnidadesPorMm + static_cast<double>(i + 1) * passo;
    // Leaving the top margin aside, 4 mm lines in a 10 mm box stop after two, as the third would
    // end at 12 mm. The slack of 0.01 mm keeps a line that fits exactly from being lost to
    // rounding.
    if (i > 0 && fundoDaLinha > caixa.bottom() + folga) break;
    const QString texto = QString::fromStdString(item.linhas[i]);
    double x = caixa.left() + margem;
    if (item.alinhamento != TAlinhamento::Esquerda) {
      // The unused width shifts the line: with 100 available and 60 of text, it moves 20 when
      // centred and 40 when aligned to the right.
      const double sobra = largura - metricas.horizontalAdvance(texto);
      x += item.alinhamento == TAlinhamento::Centro ? sobra / 2 : sobra;
    }
    painter.drawText(QPointF(x, base), texto);
    base += passo;
  }
}

QPen Caneta(const TItemPagina& item) {
  QPen caneta(Cor(item.cor));
  // Qt draws a pen of width 0 one device pixel wide at any scale, so a minimum of 0.05 mm keeps
  // the line's size tied to the page.
  caneta.setWidthF(std::max(item.espessura, 0.05) * kUnidadesPorMm);
  return caneta;
}

}  // namespace

QFont FonteRelatorio(const TFonte& fonte) {
  QFont qfonte(QString::fromStdString(fonte.familia));
  // Set in logical pixels, not points, so the device's resolution does not change the size. Qt
  // rejects a pixel size of 0, hence the minimum of 1.
  qfonte.setPixelSize(std::max(1, static_cast<int>(std::lround(fonte.tamanho * kMmPorPonto * kUnidadesPorMm))));
  qfonte.setBold(fonte.negrito);
  qfonte.setItalic(fonte.italico);
  qfonte.setHintingPreference(QFont::PreferNoHinting);
  return qfonte;
}

TTextoQuebrado TMedidorTextoQt::QuebraLinhas(const std::string& texto, const TFonte& fonte, double larguraMm) const {
  const QFont qfonte = FonteRelatorio(fonte);
  TTextoQuebrado quebrado;
  quebrado.alturaLinha = QFontMetricsF(qfonte).lineSpacing() / kUnidadesPorMm;
  QTextOption opcao;
  opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  const double largura = std::max(1.0, larguraMm * kUnidadesPorMm);
  for (const QString& paragrafo : TextoImpresso(texto).split(QLatin1Char('\n'))) {
    QTextLayout diagramacao(paragrafo, qfonte);
    diagramacao.setTextOption(opcao);
    diagramacao.beginLayout();
    size_t linhas = 0;
    // Each line starts where the one before ended, so its width must be set before the next is
    // created. An invalid line marks the end of the paragraph.
    for (QTextLine linha = diagramacao.createLine(); linha.isValid(); linha = diagramacao.createLine(), ++linhas) {
      linha.setLineWidth(largura);
      // A line ends where it was broken; the blanks it was broken at are not part of it.
      QString parte = paragrafo.mid(linha.textStart(), linha.textLength());
      while (!parte.isEmpty() && parte.back().isSpace()) parte.chop(1);
      quebrado.linhas.push_back(parte.toStdString());
    }
    diagramacao.endLayout();
    if (linhas == 0) quebrado.linhas.emplace_back();  // an empty paragraph is an empty line
  }
  return quebrado;
}

// A file is loaded on first use and then found by its name. One that is missing or unreadable is
// kept as a null image too, so it is not tried again on each repaint, and PintaPagina skips it.
const QImage& TPintorRelatorio::Imagem(const std::string& arquivo) {
  auto achada = imagens_.find(arquivo);
  if (achada == imagens_.end()) {
    QImage imagem;
    if (!arquivo.empty()) imagem.load(QString::fromStdString(paths::Resolve(arquivo)));
    achada = imagens_.emplace(arquivo, std::move(imagem)).first;
  }
  return achada->second;
}

void TPintorRelatorio::PintaPagina(QPainter& painter, const TPaginaRelatorio& pagina, double larguraMm,
                                   double alturaMm, const QRectF& alvo) {
  painter.save();
  painter.fillRect(alvo, Qt::white);
  painter.translate(alvo.topLeft());
  // Fits the page's logical units to the target on each axis separately, so a target with other
  // proportions than the page would stretch it.
  painter.scale(alvo.width() / (larguraMm * kUnidadesPorMm), alvo.height() / (alturaMm * kUnidadesPorMm));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const TItemPagina& item : pagina.itens) {
    const QRectF caixa = RetanguloDoItem(item);
    switch (item.tipo) {
      case TTipoObjeto::Linha:
        painter.setPen(Caneta(item));
        painter.drawLine(caixa.topLeft(), caixa.bottomRight());
        break;
      case TTipoObjeto::Retangulo:
        if (item.fundo) painter.fillRect(caixa, Cor(*item.fundo));
        painter.setPen(Caneta(item));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(caixa);
        break;
      case TTipoObjeto::Imagem: {
        const QImage& imagem = Imagem(item.arquivo);
        if (!imagem.isNull()) {
          // Kept in proportion, centred in its box.
          QSizeF tamanho = imagem.size().toSizeF();
          tamanho.scale(caixa.size(), Qt::KeepAspectRatio);
          const QRectF destino(caixa.center() - QPointF(tamanho.width() / 2, tamanho.height() / 2), tamanho);
          painter.drawImage(destino, imagem);
        }
        if (item.borda) {
          painter.setPen(Caneta(item));
          painter.drawRect(caixa);
        }
        break;
      }
      case TTipoObjeto::Texto:
        if (item.fundo) painter.fillRect(caixa, Cor(*item.fundo));
        if (item.borda) {
          painter.setPen(Caneta(item));
          painter.drawRect(caixa);
        }
        painter.save();
        painter.setClipRect(caixa);  // a fixed box shows the lines that fit in it
        PintaLinhas(painter, item, caixa);
        // Lifts the clip again, which would otherwise cut off the items painted after this one.
        painter.restore();
        break;
    }
  }
  painter.restore();
}

bool TPintorRelatorio::PintaRelatorio(QPagedPaintDevice& dispositivo, const TRelatorioPreparado& relatorio) {
  const QPageSize tamanho(QSizeF(relatorio.largura, relatorio.altura), QPageSize::Millimeter, QString(),
                          QPageSize::ExactMatch);
  dispositivo.setPageLayout(QPageLayout(tamanho, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&dispositivo)) return false;
  // A printer may keep its own paper: the page is scaled whole onto it, centred, never stretched.
  QSizeF tamanhoAlvo(relatorio.largura, relatorio.altura);
  // A page of 210 by 297 on a device of 2000 by 2000 becomes about 1414 by 2000, with 293 left
  // free on either side.
  tamanhoAlvo.scale(dispositivo.width(), dispositivo.height(), Qt::KeepAspectRatio);
  const QRectF alvo(QPointF((dispositivo.width() - tamanhoAlvo.width()) / 2, (dispositivo.height() - tamanhoAlvo.height()) / 2),
                    tamanhoAlvo);
  for (size_t i = 0; i < relatorio.paginas.size(); ++i) {
    // begin() has already opened the first page, so a new one is requested only from the second
    // on; otherwise the output would start with a blank page.
    if (i > 0 && !dispositivo.newPage()) return false;
    PintaPagina(painter, relatorio.paginas[i], relatorio.largura, relatorio.altura, alvo);
  }
  return painter.end();
}

}  // namespace fumetra::ui::relatorio

#include "report/pintor_relatorio.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <cmath>

#include "paths/path_resolver.h"

namespace fumetra::ui::relatorio {
namespace {

using services::relatorio::TAlinhamento;
using services::relatorio::TItemPagina;
using services::relatorio::TTipoObjeto;

constexpr double kMmPorPonto = 25.4 / 72;

QRectF Retangulo(const TItemPagina& item) {
  return QRectF(item.x * kUnidadesPorMm, item.y * kUnidadesPorMm, item.largura * kUnidadesPorMm,
                item.altura * kUnidadesPorMm);
}

QColor Cor(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u)); }

int FlagsTexto(const TItemPagina& item) {
  int flags = Qt::TextWordWrap | Qt::AlignTop;
  switch (item.alinhamento) {
    case TAlinhamento::Esquerda: flags |= Qt::AlignLeft; break;
    case TAlinhamento::Centro: flags |= Qt::AlignHCenter; break;
    case TAlinhamento::Direita: flags |= Qt::AlignRight; break;
  }
  return flags;
}

QString Texto(const std::string& texto) {
  QString qtexto = QString::fromStdString(texto);
  qtexto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  qtexto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return qtexto;
}

QPen Caneta(const TItemPagina& item) {
  QPen caneta(Cor(item.cor));
  caneta.setWidthF(std::max(item.espessura, 0.05) * kUnidadesPorMm);
  return caneta;
}

}  // namespace

QFont FonteRelatorio(const TFonte& fonte) {
  QFont qfonte(QString::fromStdString(fonte.familia));
  qfonte.setPixelSize(std::max(1, static_cast<int>(std::lround(fonte.tamanho * kMmPorPonto * kUnidadesPorMm))));
  qfonte.setBold(fonte.negrito);
  qfonte.setItalic(fonte.italico);
  qfonte.setHintingPreference(QFont::PreferNoHinting);
  return qfonte;
}

double TMedidorTextoQt::AlturaTexto(const std::string& texto, const TFonte& fonte, double larguraMm) const {
  const QFontMetricsF metricas(FonteRelatorio(fonte));
  const QRectF limite(0, 0, larguraMm * kUnidadesPorMm, 1e9);
  return metricas.boundingRect(limite, Qt::TextWordWrap, Texto(texto)).height() / kUnidadesPorMm;
}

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
  painter.scale(alvo.width() / (larguraMm * kUnidadesPorMm), alvo.height() / (alturaMm * kUnidadesPorMm));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const TItemPagina& item : pagina.itens) {
    const QRectF caixa = Retangulo(item);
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
        painter.setPen(Cor(item.cor));
        painter.setFont(FonteRelatorio(item.fonte));
        painter.save();
        painter.setClipRect(caixa);
        // A small inner margin keeps text off the borders.
        painter.drawText(caixa.adjusted(0.5 * kUnidadesPorMm, 0.2 * kUnidadesPorMm, -0.5 * kUnidadesPorMm, 0),
                         FlagsTexto(item), Texto(item.texto));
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
  tamanhoAlvo.scale(dispositivo.width(), dispositivo.height(), Qt::KeepAspectRatio);
  const QRectF alvo(QPointF((dispositivo.width() - tamanhoAlvo.width()) / 2, (dispositivo.height() - tamanhoAlvo.height()) / 2),
                    tamanhoAlvo);
  for (size_t i = 0; i < relatorio.paginas.size(); ++i) {
    if (i > 0 && !dispositivo.newPage()) return false;
    PintaPagina(painter, relatorio.paginas[i], relatorio.largura, relatorio.altura, alvo);
  }
  return painter.end();
}

}  // namespace fumetra::ui::relatorio

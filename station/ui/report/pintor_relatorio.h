#pragma once
// The one paint routine of a prepared report: the preview, the printer and the PDF all paint
// through it, so what the operator sees is what is printed. Pages are painted in millimetres
// mapped onto the target rectangle; fonts are sized in the same logical units, so text metrics do
// not depend on the device's resolution.
#include <QImage>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QRectF>
#include <QString>
#include <map>
#include <string>

#include "report/layout/paginacao.h"

namespace fumetra::ui::relatorio {

using services::relatorio::TFonte;
using services::relatorio::TPaginaRelatorio;
using services::relatorio::TRelatorioPreparado;

// Logical units per millimetre while painting.
inline constexpr double kUnidadesPorMm = 100;

QFont FonteRelatorio(const TFonte& fonte);

// Breaks texts into lines with the painter's fonts, for the pagination.
class TMedidorTextoQt : public services::relatorio::TMedidorTexto {
 public:
  services::relatorio::TTextoQuebrado QuebraLinhas(const std::string& texto, const TFonte& fonte,
                                                   double larguraMm) const override;
};

class TPintorRelatorio {
 public:
  // Paints one page scaled into the target rectangle (device units), white paper first.
  void PintaPagina(QPainter& painter, const TPaginaRelatorio& pagina, double larguraMm, double alturaMm,
                   const QRectF& alvo);
  // Every page onto a printer or a PDF writer, one device page each. False when the device
  // could not be painted on.
  bool PintaRelatorio(QPagedPaintDevice& dispositivo, const TRelatorioPreparado& relatorio);

 private:
  const QImage& Imagem(const std::string& arquivo);
  std::map<std::string, QImage> imagens_;  // loaded once per report window
};

}  // namespace fumetra::ui::relatorio

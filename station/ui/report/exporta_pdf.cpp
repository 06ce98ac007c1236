/*
 * Writes the report to a ".part" file beside the destination and renames it once complete, so a
 * failed painting never touches the destination.
 */
#include "report/exporta_pdf.h"

#include <QFile>
#include <QPdfWriter>
#include <cstdio>
#include <stdexcept>

#include "fs/folder_ops.h"
#include "paths/path_resolver.h"

namespace fumetra::ui::relatorio {

void ExportaPdf(TPintorRelatorio& pintor, const TRelatorioPreparado& relatorio, const std::string& arquivo) {
  const std::string destino = paths::Resolve(arquivo);
  const std::string provisorio = destino + ".part";
  bool pintado = false;
  {
    // The inner scope destroys the writer, which finishes the file before its size is read and it
    // is renamed.
    QPdfWriter escritor(QString::fromStdString(provisorio));
    escritor.setResolution(300);
    escritor.setCreator(QStringLiteral("Fumetra"));
    pintado = pintor.PintaRelatorio(escritor, relatorio);
  }
  // Evaluation stops at the first failure, so an unpainted or empty file is never renamed.
  if (!pintado || QFile(QString::fromStdString(provisorio)).size() == 0 ||
      std::rename(provisorio.c_str(), destino.c_str()) != 0) {
    std::string erro = "Não foi possível gravar o arquivo: " + arquivo;
    if (!fs::RemoveFile(provisorio)) erro += " (o arquivo provisório " + provisorio + " não pôde ser removido)";
    throw std::runtime_error(erro);
  }
}

}  // namespace fumetra::ui::relatorio

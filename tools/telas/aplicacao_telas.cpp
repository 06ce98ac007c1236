/*
 * Parses a screen size and starts the QApplication on a screen of that size. The size reaches Qt
 * through a temporary configuration file named in QT_QPA_PLATFORM, so file and variable must be in
 * place before the QApplication is constructed.
 */
#include "aplicacao_telas.h"

#include <QDir>
#include <QFile>
#include <charconv>
#include <string>

namespace fumetra::telas {

std::optional<QSize> LeTamanhoTela(std::string_view texto) {
  const size_t x = texto.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int largura = 0, altura = 0;
  const auto [fimL, erroL] = std::from_chars(texto.data(), texto.data() + x, largura);
  const auto [fimA, erroA] = std::from_chars(texto.data() + x + 1, texto.data() + texto.size(), altura);
  // Both numbers must use up their whole side of the x, so "1280x800" passes while "1280x", "1280
  // x800" and "0x800" give nothing.
  if (erroL != std::errc() || erroA != std::errc() || fimL != texto.data() + x ||
      fimA != texto.data() + texto.size() || largura <= 0 || altura <= 0) {
    return std::nullopt;
  }
  return QSize(largura, altura);
}

std::unique_ptr<QApplication> CriaAplicacaoTelas(QSize tela, int& argc, char** argv) {
  const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
  QString configuracao;
  // Any other value, such as xcb, is left alone, and tela then has no effect. The process id in
  // the file name keeps concurrent runs apart.
  if (plataforma.isEmpty() || plataforma == "offscreen") {
    // The offscreen platform reads its screens from a file when it starts.
    configuracao = QDir::temp().filePath(QStringLiteral("fumetra-telas-%1.json").arg(QCoreApplication::applicationPid()));
    QFile arquivo(configuracao);
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      arquivo.write(QStringLiteral("{\"screens\": [{\"name\": \"tela\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                                   "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                        .arg(tela.width())
                        .arg(tela.height())
                        .toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + configuracao).toLocal8Bit());
  }
  auto aplicacao = std::make_unique<QApplication>(argc, argv);
  if (!configuracao.isEmpty()) QFile::remove(configuracao);
  return aplicacao;
}

}  // namespace fumetra::telas

#pragma once
// The download progress panel of an update: docked into the main window's button bar and filling
// it while the files come in. lblArquivo names the file, pgbArquivo is its progress and pgbGeral
// the share of the files done.
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace fumetra::ui {

class TfrmUpdate : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmUpdate(QWidget* parent = nullptr);

  void SetQtdFiles(int quantidade);
  // Shows the panel when hidden; "Fazendo download de " + the file; the file's bar at percent.
  void DownloadOf(const QString& arquivo, int porcento);
  void IncGeral();

  QLabel& lblArquivo() { return *lblArquivo_; }
  QProgressBar& pgbArquivo() { return *pgbArquivo_; }
  QProgressBar& pgbGeral() { return *pgbGeral_; }

 private:
  QLabel* lblArquivo_;
  QProgressBar* pgbArquivo_;
  QProgressBar* pgbGeral_;
  int fQtdTotal_ = 0;
  int fArquivosBaixados_ = 0;
};

}  // namespace fumetra::ui

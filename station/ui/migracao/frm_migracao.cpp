/*
 * Shows a small progress window while the earlier results are imported, and does the import itself
 * through services::migracao::MigraResultados. MigraVersao gathers the folders and hands the
 * import callbacks for texts, the clock, the status line and the progress bar. The import runs in
 * the calling thread, so the callbacks that change the window also process pending events.
 */
#include "migracao/frm_migracao.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "config/conf_geral.h"
#include "ini/ini_file.h"
#include "log/log.h"
#include "messages/language_form.h"
#include "migracao/importa_resultados.h"
#include "numbers/date_time.h"
#include "paths/installation.h"
#include "paths/path_resolver.h"
#include "runtime/runtime.h"

namespace fumetra::ui {
namespace {

using services::TLog;
namespace migracao = services::migracao;

// Centres on the available area of the primary screen. For an area of 1920 by 1040 at 0,0 and a
// window of 460 by 110, the centre 959,519 less 230,55 gives 729,464. Without a screen the window
// stays where it is.
void CentraNaTela(QWidget& janela) {
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect area = tela->availableGeometry();
    janela.move(area.center() - QPoint(janela.width() / 2, janela.height() / 2));
  }
}

}  // namespace

TfrmMigracao::TfrmMigracao(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint),
      lblStatus_(new QLabel(this)),
      progressBar1_(new QProgressBar(this)) {
  setObjectName("frmMigracao");
  setWindowTitle(QString::fromUtf8("Importando dados da versão anterior..."));
  lblStatus_->setObjectName("lblStatus");
  progressBar1_->setObjectName("ProgressBar1");
  progressBar1_->setRange(0, 100);
  progressBar1_->setValue(0);
  auto* corpo = new QVBoxLayout(this);
  corpo->addWidget(lblStatus_);
  corpo->addWidget(progressBar1_);
  resize(460, 110);
}

// Takes the first source that exists: the function given to SetTexto, the current language form,
// then msgs.ini, where a missing entry gives an empty text.
std::string TfrmMigracao::Texto(std::string_view chave) const {
  if (texto_) return texto_(chave);
  if (const services::TfrmIdioma* idioma = services::TfrmIdioma::Atual()) return idioma->GetMsg(chave);
  const config::TConfGeral& conf = config::TConfGeral::GI();
  const ini::IniFile msgs(paths::ResolveIn(conf.DirInstalacao(), "data\\conf\\msgs.ini"));
  return msgs.ReadString(chave, "Descricao" + conf.Regional().SiglaIdioma(), "");
}

void TfrmMigracao::Mostra(std::string_view status) {
  lblStatus_->setText(QString::fromUtf8(status.data(), static_cast<qsizetype>(status.size())));
  QApplication::processEvents();
}

void TfrmMigracao::MigraVersao() {
  if (executada_) return;
  // Set before the work starts, so a second call does nothing, even one made while events are
  // processed below or after a failed import.
  executada_ = true;
  CentraNaTela(*this);
  show();
  QApplication::processEvents();

  const config::TConfGeral& conf = config::TConfGeral::GI();
  migracao::TAmbienteMigracao ambiente;
  ambiente.dirInstalacao = conf.DirInstalacao();
  ambiente.dirResultados = conf.DirResultados();
  ambiente.dirBaseProduto = paths::GetDirBaseProduto();
  ambiente.Texto = [this](std::string_view chave) { return Texto(chave); };
  ambiente.Agora = [] { return runtime::Current().Now(); };
  ambiente.Status = [this](std::string_view texto) { Mostra(texto); };
  ambiente.Progresso = [this](int porcento) {
    progressBar1_->setValue(porcento);
    QApplication::processEvents();
  };

  TLog& log = TLog::GetInstance();
  try {
    const migracao::TResultadoMigracao resultado = migracao::MigraResultados(ambiente);
    if (resultado.executada && !resultado.fontes.empty()) {
      log.AdicionaLog({"end", "importados"}, {"MigraVersao", std::to_string(resultado.testesImportados)});
    }
    for (const std::string& aviso : resultado.avisos) log.AdicionaLog({"MigraVersao"}, {aviso});
  } catch (...) {
    // The window closes on failure too, and the bare rethrow keeps the exception's own type for
    // the caller.
    close();
    throw;
  }
  close();
}

}  // namespace fumetra::ui

// The station's other windows: configuration pages, result search, report preview, instrument
// functions, progress and message windows, checklist, parameter dialogs, test details, restore
// point, and the on-screen keyboard over the option screen it types into.
#include <QApplication>
#include <filesystem>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "arquivos/frm_arquivos.h"
#include "busca/frm_busca_relatorios.h"
#include "cena.h"
#include "checklist/frm_pre_insp.h"
#include "config/conf_geral.h"
#include "configuracao/frm_configuracoes.h"
#include "configuracao/frm_sel_restauracao.h"
#include "dialogs/mostra_mensagem.h"
#include "equipamento/frm_equipamento.h"
#include "equipamento/frm_equipamento_opa.h"
#include "equipamento/frm_tempo_purga.h"
#include "fs/file_io.h"
#include "janela_modal.h"
#include "k7/equipamento_k7.h"
#include "keyboard/frm_teclado.h"
#include "layout/janela_secundaria.h"
#include "layout/layout.h"
#include "messages/language_form.h"
#include "messages/message_box_flags.h"
#include "opacimetro/opacimetro.h"
#include "options/abre_opcoes.h"
#include "options/frm_opcoes.h"
#include "panels/frm_conf_params.h"
#include "panels/frm_set_fator_rpm.h"
#include "panels/lista_params.h"
#include "paths/path_resolver.h"
#include "principal/frm_principal.h"
#include "progress/frm_buscando_equip.h"
#include "progress/frm_msg_aguarde.h"
#include "progress/frm_on_count.h"
#include "report/frm_detalhes_teste.h"
#include "report/frm_impressao.h"
#include "report/frm_relatorio.h"
#include "simulador/frm_debug.h"
#include "support/resultados_exemplo.h"

namespace fumetra::telas {
namespace {

using domain::TEquipamento;

// The cast is unchecked, so c.principal must already point to a TfrmPrincipal; a null pointer is
// not caught here.
ui::TfrmPrincipal& Principal(const TContextoCena& c) { return *static_cast<ui::TfrmPrincipal*>(c.principal); }

// A top-level window of that name that shows, or null.
QWidget* JanelaAberta(const char* nome) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Hidden windows are passed over, because a window object can outlive its time on the screen
    // and would otherwise be found by name alone.
    if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
  }
  return nullptr;
}

// A modal window opened by `abre`, inspected as it first shows and closed.
void InspecionaModal(const TContextoCena& c, const std::function<void()>& abre, const char* nome) {
  // The name must equal the object name the window sets for itself, since that is how the finder
  // recognises it. The opener is expected to stay in the window's modal loop while the third
  // function works on the window.
  ComJanelaModal(
      abre, [nome] { return JanelaAberta(nome); },
      [&](QWidget& janela) {
        c.Inspeciona({&janela});
        // Closing ends the modal loop and lets the opener return. In most scenes below the window
        // is a local variable of the opener, so its pointer must not be used after this.
        Fecha(janela);
      });
}

// A window shown without a modal loop, inspected and closed.
void InspecionaAberta(const TContextoCena& c, QWidget& janela) {
  ui::MostraSobreJanelaModal(janela);
  Assenta();
  c.Inspeciona({&janela});
  // There is no modal loop to end here, so a plain close is enough. The object is not deleted: the
  // callers pass windows they got from the main window.
  janela.close();
}

// Looks the key up in the current language form, for scenes that set a window's text themselves.
// Atual() is dereferenced unchecked, so a language form must exist before such a scene runs.
std::string Msg(const char* chave) { return services::TfrmIdioma::Atual()->GetMsg(chave); }

// Three tests in the store; the first one's report comes from the sample car templates.
std::vector<testing::TesteExemplo> GravaResultados() {
  // Scenes that read stored results call this before they build their window, so that the window
  // finds the tests when it loads. The set mixes approved and failed results and long and short
  // names.
  std::vector<testing::TesteExemplo> testes(3);
  testes[0] = {1, "ABC1234", "Ana Maria de Oliveira Santos", "Aprovado", "05/03/2016 14:07:09", "Oficial K7"};
  testes[1] = {2, "XYZ9876", "Transportes Rodoviários Irmãos Lima", "Reprovado", "06/03/2016 09:12:44", "Oficial K7"};
  testes[2] = {3, "JKL4567", "Carlos Eduardo", "Aprovado", "07/03/2016 16:45:01", "Oficial K7"};
  testing::GravaResultadosExemplo(paths::Resolve(config::TConfGeral::GI().DirResultados()), testes,
                                  "\\data\\Normas\\Cendoro\\Carro\\");
  return testes;
}

// One scene with several views: the window opens once, and each tab page is handed to the
// inspector in turn before the window is closed.
void Configuracao(TContextoCena& c) {
  ComJanelaModal([&] { ui::ExecutaConfiguracao(c.principal, ui::TfrmConfiguracoes::TPaginaConfig::Geral); },
                 [] { return JanelaAberta("frmConfiguracoes"); },
                 [&](QWidget& janela) {
                   auto* paginas = janela.findChild<QTabWidget*>(QStringLiteral("pagConfig"));
                   // Without the tab widget the loop inspects nothing, yet the window is still
                   // closed below, so the modal loop ends either way.
                   for (int i = 0; paginas && i < paginas->count(); ++i) {
                     paginas->setCurrentIndex(i);
                     Assenta();
                     // The page's object name is the label that tells this view from the scene's
                     // other views.
                     c.Inspeciona({&janela}, paginas->widget(i)->objectName().toStdString());
                   }
                   Fecha(janela);
                 });
}

// Two modal windows nest here: the option screen opens first, and from inside its loop a simulated
// click on the plate field brings up the keyboard. The virtual keyboard is enabled and the
// instrument set before either window exists.
void Teclado(TContextoCena& c) {
  config::TConfGeral& conf = config::TConfGeral::GI();
  conf.SetTecladoVirtual(true);
  c.Instrumento(TEquipamento::eqK7);
  const std::string dirNorma = conf.DirNormas() + "\\Cendoro";
  ComJanelaModal([&] { ui::AbreSelecionador(c.principal, dirNorma, "placa", true); }, TelaOpcoesPronta,
                 [&](QWidget& tela) {
                   // The field is used below without a null check, so the plate screen must
                   // contain a widget of this name.
                   QWidget* campo = tela.findChild<QWidget*>(QStringLiteral("edtPlaca"));
                   ComJanelaModal(
                       [&] {
                         // The press needs the same point twice, in the field's own coordinates
                         // and on the screen. A field of 200 by 30 is clicked at (100, 15), and
                         // mapToGlobal gives the screen position.
                         const QPointF meio(campo->width() / 2.0, campo->height() / 2.0);
                         QMouseEvent clique(QEvent::MouseButtonPress, meio, campo->mapToGlobal(meio), Qt::LeftButton,
                                            Qt::LeftButton, Qt::NoModifier);
                         // sendEvent delivers the press before it returns and does not take
                         // ownership, so the event can live on the stack. A posted event would
                         // have to be allocated on the heap.
                         QApplication::sendEvent(campo, &clique);
                       },
                       [] { return JanelaAberta("frmTeclado"); },
                       [&](QWidget& teclado) {
                         // Lowest window first, as TTelaMontada expects: the option screen, then
                         // the keyboard over it.
                         c.Inspeciona({&tela, &teclado});
                         Fecha(teclado);
                       });
                   // Reached once the inner ComJanelaModal call has returned, so the keyboard is
                   // closed before the screen it types into.
                   Fecha(tela);
                 });
}

// The report's comment box after a paste longer than the comment field holds, with its notice.
void ComentarioCheio(TContextoCena& c) {
  // Nests two modal windows like Teclado: the option screen with the comment box, then the notice
  // that the long insertion provokes.
  const config::TConfGeral& conf = config::TConfGeral::GI();
  const std::string biblioteca = conf.DirInstalacao() + "\\data\\conf\\library.xml";
  ComJanelaModal(
      [&] {
        // The callback loads the comments node of the library into the screen, which makes the
        // comment box looked up below by its object name.
        ui::ExecutaTelaOpcoes(c.principal, QRect(), conf.Regional().SiglaIdioma(), [&](ui::TfrmOpcoes& tela) {
          tela.SetInfoFile("", biblioteca, "comentarios", conf.IniConfOpcoes());
        });
      },
      TelaOpcoesPronta,
      [&](QWidget& tela) {
        auto* memo = tela.findChild<QPlainTextEdit*>(QStringLiteral("mmo_comentarios_1_1"));
        ComJanelaModal(
            [&] {
              // The sentence has 74 characters with its trailing space, so 20 repeats insert 1480
              // characters in a single edit, as a paste does.
              memo->insertPlainText(QStringLiteral("Escapamento com furo junto ao silencioso; revisar antes do "
                                                   "próximo teste. ").repeated(20));
              QCoreApplication::processEvents();  // the notice opens once the paste is done
            },
            [] { return JanelaAberta("frmCustomMsg"); },
            [&](QWidget& aviso) {
              c.Inspeciona({&tela, &aviso});
              Fecha(aviso);
            });
        // The notice is closed by now, so the option screen is the last modal window left to end.
        Fecha(tela);
      });
}

}  // namespace

// Cenas() joins this list to the other parts, and CenaDeNome returns the first match, so a name
// must be unique across all parts. The names relatorio, mensagem and checklist also appear in
// kComSimulador; renaming one here without changing it there silently drops its simulator variant.
std::vector<TCena> CenasJanelas() {
  return {
      {"configuracao", "configuration window, each page", Configuracao},
      {"busca", "result search over three stored tests",
       [](TContextoCena& c) {
         GravaResultados();
         InspecionaModal(c, [&] {
           // Built inside the opener, so the window is destroyed as soon as exec() returns after
           // Fecha.
           ui::busca::TfrmBuscaRelatorios janela(c.principal);
           janela.exec();
         }, "frmBuscaRelatorios");
       }},
      {"relatorio", "report preview of an official car test",
       [](TContextoCena& c) {
         GravaResultados();
         InspecionaModal(c, [&] {
           ui::relatorio::TfrmRelatorio janela(c.principal);
           janela.ShowResultado("", 1);
         }, "frmRelatorio");
       }},
      {"comentario_cheio", "the report's comment box full after a long paste, with its notice", ComentarioCheio},
      {"detalhes", "details of a stored test",
       [](TContextoCena& c) {
         InspecionaModal(c, [&] {
           ui::relatorio::TfrmDetalhesTeste janela(c.principal);
           // The details are filled in directly, so this scene needs no stored results. No exec()
           // follows, so CarregaDatalhes is relied on to show the window.
           domain::TDetalhesTeste detalhes;
           detalhes.VersaoSoftware = "2.15";
           detalhes.Extra = "Equip: K7<br>Serial: 123";
           janela.CarregaDatalhes(detalhes);
         }, "frmDetalhesTeste");
       }},
      {"funcoes_k7", "gas analyser functions (simulated)",
       [](TContextoCena& c) {
         // The instrument is configured before the simulator and the function window are built.
         // The simulator is declared outside the opener, so it exists for the whole life of the
         // function window and is destroyed after it.
         c.Instrumento(TEquipamento::eqK7);
         ui::TfrmDebug simulador(nullptr);
         InspecionaModal(c, [&] {
           ui::TfrmEquipamento janela(c.principal, &services::k7::TEquipamentoK7::GI());
           janela.exec();
         }, "frmEquipamento");
       }},
      {"tempo_purga", "purge time before a purge",
       [](TContextoCena& c) {
         InspecionaModal(c, [&] {
           ui::TfrmTempoPurga janela(c.principal);
           janela.exec();
         }, "frmTempoPurga");
       }},
      {"funcoes_opa", "opacimeter functions (simulated)",
       [](TContextoCena& c) {
         // Same order as in funcoes_k7, with the opacimeter as the instrument.
         c.Instrumento(TEquipamento::eqOpacimetro);
         ui::TfrmDebug simulador(nullptr);
         InspecionaModal(c, [&] {
           ui::TfrmEquipamentoOpa janela(c.principal, &services::opacimetro::TOpacimetro::GI());
           janela.exec();
         }, "frmEquipamentoOpa");
       }},
      {"contagem", "count-down of an instrument routine",
       [](TContextoCena& c) {
         ui::TfrmOnCount& janela = *Principal(c).frmOnCount();
         // Title and time are set before the window is shown, so the inspector sees them in place.
         janela.SetTitulo(QString::fromStdString(Msg("titAquecimento")));
         janela.SetTime(61500, domain::TModoCount::mdTimeMile);
         InspecionaAberta(c, janela);
       }},
      {"aguarde", "please-wait window of the gas calibration",
       [](TContextoCena& c) {
         ui::TfrmMsgAguarde& janela = *Principal(c).frmMsgAguarde();
         // OnMsgAguarde is relied on to put the window up, so this scene does the remaining steps
         // of InspecionaAberta itself instead of calling it.
         janela.OnMsgAguarde("msgConecteGarrafa");
         Assenta();
         c.Inspeciona({&janela});
         janela.close();
       }},
      {"buscando", "equipment search",
       [](TContextoCena& c) {
         ui::TfrmBuscandoEquip& janela = *Principal(c).frmBuscandoEquip();
         janela.SetProgress(40);
         InspecionaAberta(c, janela);
       }},
      {"mensagem", "message dialog with a long text and two buttons",
       [](TContextoCena& c) {
         InspecionaModal(c, [] {
           ui::MostraMensagem("msgBackup", "", ui::kMsgConfirmacao, &services::TfrmIdioma::Atual()->silTradutor(),
                              services::kMbOkCancel);
         }, "frmCustomMsg");
       }},
      {"checklist", "pre-inspection checklist of a car",
       [](TContextoCena& c) {
         const config::TConfGeral& conf = config::TConfGeral::GI();
         InspecionaModal(c, [&] {
           ui::ExecutaChecklist(c.principal, conf.DirNormas() + "\\Cendoro\\Carro\\pre_insp.xml",
                                conf.DirInstalacao() + "\\data\\personal\\res_frm.ini");
         }, "frmPreInsp");
       }},
      {"parametros", "choice of the panels of a continuous test",
       [](TContextoCena& c) {
         QWidget area;
         // Declared after area, so the list is destroyed before the widget it was given. The
         // dialog receives the unique_ptr itself as an lvalue and works on the scene's own
         // pointer.
         auto lista = std::make_unique<ui::TListaParams>(domain::TTipoTeste::Continuo, &area);
         InspecionaModal(c, [&] {
           ui::TfrmConfParams janela(c.principal, lista);
           janela.exec();
         }, "frmConfParams");
       }},
      {"fator_rpm", "engine-speed factor",
       [](TContextoCena& c) {
         InspecionaModal(c, [&] {
           ui::TfrmSetFatorRpm janela(c.principal);
           // Fitted to the work area before ShowForm, which takes the place of exec() here.
           ui::AjustaAoRetanguloTrabalho(janela);
           double fator = 1;
           janela.ShowForm(fator);
         }, "frmSetFatorRpm");
       }},
      {"restauracao", "choice of a backup to restore",
       [](TContextoCena& c) {
         InspecionaModal(c, [&] {
           // The choices are passed in as plain texts, so no backup has to exist for this scene.
           ui::EscolheRestauracao(c.principal, ui::RetanguloTrabalho(),
                                  {"07/03/2016 09:05:30", "06/03/2016 18:00:02", "01/03/2016 08:15:00"});
         }, "frmSelRestauracao");
       }},
      {"teclado", "on-screen keyboard typing a plate", Teclado},
      {"arquivo_pdf", "the station's file window exporting a report as PDF",
       [](TContextoCena& c) {
         const std::string pasta = c.instalacao + "/data/PDF";
         // Creates the PDF folder and its subfolder in one call, and raises no error if they
         // already exist. Together with the file written next, the window has one folder and one
         // document to list.
         std::filesystem::create_directories(pasta + "/2016");
         fs::WriteFileAtomic(pasta + "/ABC1234_p05_03_2016_d14_07_09_t.pdf", "%PDF-1.4\n");
         InspecionaModal(c, [&] {
           ui::TPedidoArquivo pedido;
           pedido.modo = ui::TPedidoArquivo::TModo::Salvar;
           pedido.titulo = QStringLiteral("PDF");
           pedido.extensoes = {".pdf"};
           pedido.locais = {{"PDF", pasta}, {"PENDRIVE", c.instalacao + "/imgs"}};
           // Differs from the name of the file written above, so the suggestion does not collide
           // with an existing document.
           pedido.nomeSugerido = "XYZ9876_p06_03_2016_d09_12_44_t.pdf";
           ui::EscolheArquivo(c.principal, pedido);
         }, "frmArquivos");
       }},
      {"impressao", "the station's print window",
       [](TContextoCena& c) {
         InspecionaModal(c, [&] {
           // The printer names are supplied here, so the picture does not depend on the printers
           // of the machine. The last argument repeats the second name in the list.
           ui::relatorio::TfrmImpressao janela(c.principal, {"Recepção - Laser", "Oficina - Jato de tinta"},
                                               "Oficina - Jato de tinta");
           ui::AjustaAoRetanguloTrabalho(janela);
           janela.exec();
         }, "frmImpressao");
       }},
  };
}

}  // namespace fumetra::telas

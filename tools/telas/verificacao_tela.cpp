/*
 * Walks the widget tree of the given windows, lowest first, and gathers what an operator could not
 * see, read or touch into one list. VerificaTela gives a single TVerificador each visible window
 * in turn: Janela starts the recursive Visita, which narrows a clip rectangle on the way down and
 * runs Posicao, Texto and Toque on the controls. SobJanelas and SobFlutuante then compare that
 * window with the ones above and below it. Rectangles compared across widgets are in global
 * coordinates, so controls of different windows can be matched directly. The faults pile up in
 * falhas, which is moved out at the end.
 */
#include "verificacao_tela.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include "layout/areas_ocupadas.h"
#include "widgets/smooth_button.h"
#include "widgets/smooth_panel.h"

namespace fumetra::telas {
namespace {

using ui::TSmoothButton;
using ui::TSmoothPanel;

// A text may overrun its room by this much before it counts as cut (rounding of font metrics).
constexpr int kFolga = 1;
// Room a smooth button keeps free around its text (its rounded corners and bevel).
constexpr int kMargemBotaoSuave = 4;
// The strip at the top of a smooth panel that holds its caption.
constexpr int kAlturaLegendaPainel = 28;

// Global coordinates give widgets with different parents, and different windows, a common origin.
QRect NaTela(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

// A widget without an object name goes by its class name, so unnamed siblings of one class share
// the same path in a report.
QString Nome(const QWidget& w) {
  return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

// A doubled ampersand is parked on a control character while the single ones are removed, so "&Ok"
// gives "Ok" and "A && B" gives "A & B". Without the detour both ampersands of the pair would be
// lost.
QString SemMnemonico(QString texto) {
  texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  texto.remove(QLatin1Char('&'));
  texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return texto;
}

// Line breaks as a text widget shows them.
QString Linhas(QString texto) {
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return texto;
}

// Whether the text, drawn with these flags inside the room, stays inside it.
bool Cabe(const QFont& fonte, const QRect& espaco, int flags, const QString& texto) {
  // The room's width decides where wrapped text breaks, so the overrun then shows up as height, or
  // as width for one long word. Sizes are compared and not positions, so the alignment does not
  // sway the verdict.
  const QRect ocupado = QFontMetrics(fonte).boundingRect(espaco, flags, Linhas(texto));
  return ocupado.width() <= espaco.width() + kFolga && ocupado.height() <= espaco.height() + kFolga;
}

// Measures a single line without wrapping. The text must come without mnemonic marks, because an
// ampersand would add its own width here.
bool CabeNaLargura(const QFont& fonte, int largura, const QString& texto) {
  return QFontMetrics(fonte).horizontalAdvance(texto) <= largura + kFolga;
}

// A font set in pixels has no point size (Qt reports -1), so it is converted through the screen's
// density: 16 pixels at 96 dpi are 16 * 72 / 96 = 12 points.
double Pontos(const QWidget& w, const QFont& fonte) {
  if (fonte.pointSizeF() > 0) return fonte.pointSizeF();
  const int dpi = w.logicalDpiY() > 0 ? w.logicalDpiY() : 96;
  return fonte.pixelSize() * 72.0 / dpi;
}

bool Composto(const QWidget& w) { return ui::EhComposto(w); }
bool Controle(const QWidget& w) { return ui::EhControle(w); }

// A picture under other widgets is a background, not a hidden control.
bool Imagem(const QWidget& w) {
  // A label without text is taken for a picture. Posicao still checks its place on the screen and
  // in its panel, but lets other widgets lie over it.
  const auto* rotulo = qobject_cast<const QLabel*>(&w);
  return rotulo && rotulo->text().isEmpty();
}

// Editable kinds are settled first, since a read-only field is there to be read and needs no
// finger-sized height. Disabled widgets and those that let the mouse through are left out for the
// same reason.
bool Tocavel(const QWidget& w) {
  if (!w.isEnabled() || w.testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
  if (const auto* campo = qobject_cast<const QLineEdit*>(&w)) return !campo->isReadOnly();
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&w)) return !memo->isReadOnly();
  if (const auto* texto = qobject_cast<const QTextEdit*>(&w)) return !texto->isReadOnly();
  return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QComboBox*>(&w) ||
         qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QAbstractItemView*>(&w) ||
         qobject_cast<const QTabBar*>(&w);
}

class TVerificador {
 public:
  TVerificador(const QRect& tela, const TRegrasTela& regras) : tela_(tela), regras_(regras) {}

  // janela_ has to be set before the walk, because Visita and Posicao compare against it to know
  // where the window itself begins. The first clip rectangle is the window's own area.
  void Janela(QWidget& janela) {
    janela_ = &janela;
    Visita(janela, NaTela(janela), Nome(janela));
  }

  // The window's buttons and its focused field must not lie under a window above it.
  void SobJanelas(QWidget& janela, const std::vector<QWidget*>& acima) {
    QWidget* foco = QApplication::focusWidget();
    std::vector<QWidget*> expostos;
    // Only its own buttons: a dialog it owns (a notice) is a window of its own, checked as such.
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>()) {
      if (b->window() == &janela) expostos.push_back(b);
    }
    // The focused widget is added whatever its kind, so a text field being typed into is protected
    // although it is not a button.
    if (foco && foco->window() == &janela) expostos.push_back(foco);
    for (QWidget* w : expostos) {
      if (!w->isVisible()) continue;
      for (QWidget* outra : acima) {
        // frameGeometry takes in the upper window's title bar and borders, which hide what is
        // below just as its contents do. Here an overlap of one pixel already counts.
        if (!outra->isVisible() || !outra->frameGeometry().intersects(NaTela(*w))) continue;
        Falha(TTipoFalha::Coberto, Caminho(*w), QStringLiteral("under the window ") + Nome(*outra));
        // One covering window is enough: a control under three windows is reported for the lowest
        // of them.
        break;
      }
    }
  }

  // A window that floats over the others without waiting for an answer (the simulator) leaves
  // everything an operator reads or touches on the windows under it clear.
  void SobFlutuante(const std::vector<QWidget*>& abaixo, QWidget& flutuante) {
    // Copied because a vector of QWidget pointers does not convert to the vector of const pointers
    // passed to AreasVisiveis.
    std::vector<const QWidget*> pilha(abaixo.begin(), abaixo.end());
    for (const QRect& area : ui::AreasVisiveis(pilha)) {
      const QRect sobreposto = area.intersected(flutuante.frameGeometry());
      // The overlap must exceed the tolerance in both directions: a strip of 1x200 pixels passes,
      // one of 2x2 is reported. Windows that do not meet give an empty rectangle and also stop
      // here.
      if (sobreposto.width() <= kFolga || sobreposto.height() <= kFolga) continue;
      Falha(TTipoFalha::Coberto, Nome(flutuante), "over " + Retangulo(area) + " of the windows under it");
    }
  }

  std::vector<TFalhaTela> falhas;

 private:
  // Climbs from the widget to its window and puts each name in front, which gives the same path
  // that Visita builds on its way down.
  QString Caminho(const QWidget& w) const {
    QString caminho = Nome(w);
    for (const QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget()) caminho = Nome(*p) + "/" + caminho;
    return Nome(*w.window()) + "/" + caminho;
  }

  void Falha(TTipoFalha tipo, const QString& controle, const QString& detalhe) {
    falhas.push_back({tipo, controle, detalhe});
  }

  // recorte is the part of the screen that the ancestors leave visible to w, and caminho is the
  // path up to and including w.
  void Visita(QWidget& w, const QRect& recorte, const QString& caminho) {
    const QRect r = NaTela(w);
    if (&w != janela_ && Controle(w)) {
      Posicao(w, r, recorte, caminho);
      Texto(w, caminho);
      Toque(w, caminho);
    }
    // The inner widgets of a composite belong to its own workings and are not judged separately.
    // The window is exempt from this stop, or nothing inside it would be visited.
    if (&w != janela_ && Composto(w)) return;
    // Each level can only shrink the clip: within a window of (0,0 800x600), a panel at (100,100
    // 900x200) leaves its children (100,100 700x200).
    const QRect recorteFilhos = recorte.intersected(r);
    for (QObject* o : w.children()) {
      auto* filho = qobject_cast<QWidget*>(o);
      // A child that is a window, such as an owned dialog, is not bounded by this one. Skipping a
      // hidden child skips its whole subtree.
      if (!filho || filho->isWindow() || !filho->isVisible()) continue;
      Visita(*filho, recorteFilhos, caminho + "/" + Nome(*filho));
    }
  }

  void Posicao(QWidget& w, const QRect& r, const QRect& recorte, const QString& caminho) {
    // The tests run from the gravest to the mildest and each returns, so a control gets at most
    // one fault for its position.
    if (!tela_.contains(r)) {
      Falha(TTipoFalha::ForaDaTela, caminho, Retangulo(r) + " on a screen " + Retangulo(tela_));
      return;
    }
    // The clip is widened by the tolerance on each side. With a clip of (0,0 400x300), a control
    // at (10,280 100x40) sticks out below and is reported as shown only within (10,280 100x20).
    if (!recorte.adjusted(-kFolga, -kFolga, kFolga, kFolga).contains(r)) {
      Falha(TTipoFalha::Recortado, caminho, Retangulo(r) + " shown only within " + Retangulo(recorte.intersected(r)));
      return;
    }
    if (Imagem(w)) return;
    // Siblings raised above the control, or above any panel that holds it.
    for (QWidget* x = &w; x != janela_ && x->parentWidget(); x = x->parentWidget()) {
      const QObjectList& irmaos = x->parentWidget()->children();
      for (qsizetype i = irmaos.indexOf(x) + 1; i < irmaos.size(); ++i) {
        auto* irmao = qobject_cast<QWidget*>(irmaos[i]);
        // A label lying over a control is not counted as covering it.
        if (!irmao || irmao->isWindow() || !irmao->isVisible() || qobject_cast<QLabel*>(irmao)) continue;
        // Limiting the overlap to the clip leaves out parts of the control that its panels already
        // hide.
        const QRect sobreposto = NaTela(*irmao).intersected(r).intersected(recorte);
        if (sobreposto.width() > kFolga && sobreposto.height() > kFolga) {
          Falha(TTipoFalha::Coberto, caminho, "under " + Nome(*irmao) + " " + Retangulo(sobreposto));
          return;
        }
      }
    }
  }

  // The first matching branch decides how the text is measured, so the order of the tests matters:
  // the smooth button is tried before the plain push button. Widgets of other kinds pass without a
  // text check.
  void Texto(QWidget& w, const QString& caminho) {
    const auto cortado = [&](const QString& texto) { Falha(TTipoFalha::TextoCortado, caminho, "\"" + texto + "\""); };
    if (auto* rotulo = qobject_cast<QLabel*>(&w)) {
      const QString texto = rotulo->text();
      // Rich text is skipped because its tags would be measured as if they were drawn. A label set
      // to PlainText shows its tags literally and is measured.
      if (texto.isEmpty() || (rotulo->textFormat() != Qt::PlainText && Qt::mightBeRichText(texto))) return;
      int flags = static_cast<int>(rotulo->alignment());
      if (rotulo->wordWrap()) flags |= Qt::TextWordWrap;
      // QLabel treats an ampersand as a mnemonic mark only when it has a buddy; otherwise the sign
      // is drawn and takes up room.
      if (rotulo->buddy()) flags |= Qt::TextShowMnemonic;
      if (!Cabe(rotulo->font(), rotulo->contentsRect(), flags, texto)) cortado(texto);
    } else if (auto* suave = qobject_cast<TSmoothButton*>(&w)) {
      // The margin is halved above and below: a 120x44 button leaves its text 112x40.
      const QRect espaco = suave->rect().adjusted(kMargemBotaoSuave, kMargemBotaoSuave / 2, -kMargemBotaoSuave,
                                                  -kMargemBotaoSuave / 2);
      if (!suave->text().isEmpty() &&
          !Cabe(suave->font(), espaco, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, suave->text())) {
        cortado(suave->text());
      }
    } else if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w)) {
      // The size hint already includes the indicator and its spacing, so comparing widths covers
      // more than the text alone would.
      if (w.sizeHint().width() > w.width() + kFolga) cortado(static_cast<QAbstractButton&>(w).text());
    } else if (auto* botao = qobject_cast<QPushButton*>(&w)) {
      // The room the style draws the caption in.
      QStyleOptionButton opcao;
      opcao.initFrom(botao);
      opcao.text = botao->text();
      QRect espaco = botao->style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, botao);
      // An icon takes its width plus a gap of 4 pixels from the caption: 28 pixels for an icon of
      // 24.
      if (!botao->icon().isNull()) espaco.setLeft(espaco.left() + botao->iconSize().width() + 4);
      if (!botao->text().isEmpty() && !Cabe(botao->font(), espaco, Qt::AlignCenter | Qt::TextShowMnemonic, botao->text())) {
        cortado(botao->text());
      }
    } else if (auto* abas = qobject_cast<QTabBar*>(&w)) {
      // The style's horizontal padding is part of the tab's rectangle but not available to its
      // text.
      const int folga = abas->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, abas);
      for (int i = 0; i < abas->count(); ++i) {
        const QRect aba = abas->tabRect(i);
        // A tab that the bar does not show whole is reported as clipped, and its text is then not
        // measured.
        if (!abas->rect().contains(aba)) {
          Falha(TTipoFalha::Recortado, caminho, "tab \"" + abas->tabText(i) + "\" outside the tab bar");
        } else if (!CabeNaLargura(abas->font(), aba.width() - folga, SemMnemonico(abas->tabText(i)))) {
          cortado(abas->tabText(i));
        }
      }
    } else if (auto* grupo = qobject_cast<QGroupBox*>(&w)) {
      if (!CabeNaLargura(grupo->font(), grupo->width() - 16, SemMnemonico(grupo->title()))) cortado(grupo->title());
    } else if (auto* painel = qobject_cast<TSmoothPanel*>(&w)) {
      // The caption is measured in bold, on a copy of the font, so the panel itself stays
      // unchanged.
      QFont fonte = painel->font();
      fonte.setBold(true);
      if (!Cabe(fonte, QRect(6, 0, painel->width() - 12, kAlturaLegendaPainel), Qt::AlignCenter, painel->Caption())) {
        cortado(painel->Caption());
      }
    } else if (auto* combo = qobject_cast<QComboBox*>(&w)) {
      QStyleOptionComboBox opcao;
      opcao.initFrom(combo);
      // The style may place the edit field differently for an editable box, so the option must say
      // so before the rectangle is asked for.
      opcao.editable = combo->isEditable();
      const QRect campo = combo->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, combo);
      // With no current item the icon is null and takes no room. An icon of 24 pixels in a field
      // of 150 leaves 150 - 28 - 4 = 118 for the text.
      const int icone = combo->itemIcon(combo->currentIndex()).isNull() ? 0 : combo->iconSize().width() + 4;
      if (!CabeNaLargura(combo->font(), campo.width() - icone - 4, combo->currentText())) cortado(combo->currentText());
    } else if (auto* campo = qobject_cast<QLineEdit*>(&w)) {
      const QFontMetrics medidas(campo->font());
      if (!campo->text().isEmpty() && !CabeNaLargura(campo->font(), campo->width() - 8, campo->text())) {
        cortado(campo->text());
      } else if (medidas.height() > campo->height()) {
        // An empty field can still be too low for what will be typed into it, so the height is
        // checked without text too, and a fixed phrase stands in for it.
        cortado(campo->text().isEmpty() ? QStringLiteral("(text height)") : campo->text());
      }
    }
  }

  void Toque(QWidget& w, const QString& caminho) {
    if (!Tocavel(w)) return;
    int altura = w.height();
    if (auto* vista = qobject_cast<QAbstractItemView*>(&w)) {
      // A list without rows offers nothing to touch yet, so neither its height nor its font is
      // judged.
      if (!vista->model() || vista->model()->rowCount() == 0) return;
      // What the finger hits is a row and not the whole list; the first row stands for the others.
      altura = vista->visualRect(vista->model()->index(0, 0)).height();
    }
    if (altura < regras_.alturaMinimaToque) {
      Falha(TTipoFalha::PequenoParaToque, caminho, QString::number(altura) + " px high");
    }
    // The drop-down list is touched too, row by row, though it shows only when opened.
    if (auto* combo = qobject_cast<QComboBox*>(&w); combo && combo->count() > 0) {
      // A closed list has no rows laid out on the screen, so the hint is used in place of a
      // measured rectangle.
      const int linha = combo->view()->sizeHintForRow(0);
      if (linha < regras_.alturaMinimaToque) {
        Falha(TTipoFalha::PequenoParaToque, caminho + "/list", QString::number(linha) + " px high rows");
      }
    }
    const double pontos = Pontos(w, w.font());
    // The 0.05 absorbs rounding in the conversion from pixels and matches the one decimal printed:
    // 11.96 passes as 12.0, while 11.94 is reported as 11.9.
    if (pontos + 0.05 < regras_.fonteMinimaToque) {
      Falha(TTipoFalha::FontePequena, caminho, QString::number(pontos, 'f', 1) + " pt");
    }
  }

  static QString Retangulo(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }

  QRect tela_;
  TRegrasTela regras_;
  QWidget* janela_ = nullptr;
};

}  // namespace

std::vector<TFalhaTela> VerificaTela(const std::vector<QWidget*>& janelas, const QRect& tela, const TRegrasTela& regras) {
  TVerificador verificador(tela, regras);
  for (size_t i = 0; i < janelas.size(); ++i) {
    if (!janelas[i] || !janelas[i]->isVisible()) continue;
    verificador.Janela(*janelas[i]);
    // Later entries lie higher: for the second of three windows, the third is above it and the
    // first below.
    verificador.SobJanelas(*janelas[i], std::vector<QWidget*>(janelas.begin() + static_cast<std::ptrdiff_t>(i) + 1, janelas.end()));
    // A modal dialog is expected to cover what waits for it, so the check applies to non-modal
    // dialogs that have a window under them.
    if (i > 0 && qobject_cast<QDialog*>(janelas[i]) && !janelas[i]->isModal()) {
      verificador.SobFlutuante(std::vector<QWidget*>(janelas.begin(), janelas.begin() + static_cast<std::ptrdiff_t>(i)), *janelas[i]);
    }
  }
  // falhas is a member and not a local variable, so without the move the whole list would be
  // copied.
  return std::move(verificador.falhas);
}

QString Descreve(const TFalhaTela& falha) {
  // The phrases are indexed by the numeric value of TTipoFalha and must keep its order; a new kind
  // needs its phrase at the same position.
  static const char* const kTipos[] = {"text cut", "outside the screen", "cut off by its panel", "covered",
                                       "too small to touch", "text too small"};
  return QString::fromLatin1(kTipos[static_cast<int>(falha.tipo)]) + ": " + falha.controle + " " + falha.detalhe;
}

// An empty list gives an empty string, so a caller can print the result without testing first.
QString Descreve(const std::vector<TFalhaTela>& falhas) {
  QString texto;
  for (const TFalhaTela& f : falhas) texto += Descreve(f) + "\n";
  return texto;
}

}  // namespace fumetra::telas

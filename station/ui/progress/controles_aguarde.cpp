/*
 * Builds the large bold controls of the waiting windows and holds the captions they translate
 * from. Each factory creates a child of the given widget, names it, places it at a fixed rectangle
 * and returns it; the Qt parent owns it, so callers must not delete it. Colours are set separately
 * through PintaCampo.
 */
#include "progress/controles_aguarde.h"

namespace fumetra::ui {

namespace {
void Negrito(QWidget& w, int pontos) {
  QFont fonte = w.font();
  fonte.setPointSize(pontos);
  fonte.setBold(true);
  w.setFont(fonte);
}
}  // namespace

// Built on the first call and shared by later ones; the texts of a key stand in the order
// Portuguese, English, Spanish.
const services::TCatalogo& CatalogoAguarde() {
  static const services::TCatalogo catalogo{
      {"lblAguarde", {"Aguarde...", "Wait...", "Aguarde..."}},
      {"btnCancel", {"&Cancelar", "&Cancel", "&Cancelar"}},
      {"frmBuscandoEquip", {"Identificando Equipamento", "Identifying Equipment", "Identificando Equipo"}},
  };
  return catalogo;
}

QLabel* CriaRotuloAguarde(QWidget& pai, const QRect& area) {
  auto* rotulo = new QLabel(&pai);
  rotulo->setObjectName(QStringLiteral("lblAguarde"));
  rotulo->setGeometry(area);
  rotulo->setAlignment(Qt::AlignCenter);
  Negrito(*rotulo, 16);
  return rotulo;
}

QLineEdit* CriaCampoAguarde(QWidget& pai, const QString& texto, const QRect& area, int pontos) {
  auto* campo = new QLineEdit(texto, &pai);
  campo->setObjectName(QStringLiteral("edtCount"));
  campo->setReadOnly(true);
  campo->setFocusPolicy(Qt::NoFocus);
  campo->setAlignment(Qt::AlignCenter);
  campo->setGeometry(area);
  Negrito(*campo, pontos);
  return campo;
}

// Has the same object name as the line edit above, so a lookup by name must expect either class.
QLabel* CriaTextoAguarde(QWidget& pai, const QString& texto, const QRect& area, int pontos) {
  auto* rotulo = new QLabel(texto, &pai);
  rotulo->setObjectName(QStringLiteral("edtCount"));
  rotulo->setAlignment(Qt::AlignCenter);
  rotulo->setWordWrap(true);
  rotulo->setAutoFillBackground(true);
  rotulo->setFrameShape(QFrame::StyledPanel);
  rotulo->setBackgroundRole(QPalette::Base);
  rotulo->setGeometry(area);
  Negrito(*rotulo, pontos);
  return rotulo;
}

// A line edit draws its text with Text and a label with WindowText; setting both serves either.
void PintaCampo(QWidget& campo, const QColor& fundo, const QColor& texto) {
  QPalette paleta = campo.palette();
  paleta.setColor(QPalette::Base, fundo);
  paleta.setColor(QPalette::Text, texto);
  paleta.setColor(QPalette::WindowText, texto);
  campo.setPalette(paleta);
}

}  // namespace fumetra::ui

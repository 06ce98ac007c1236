#pragma once
// The controls the waiting windows share: the "Aguarde..." label and the read-only field with
// the count or the text, in large bold type, and the catalogue of their captions.
#include <QLabel>
#include <QLineEdit>

#include "messages/catalogue.h"

namespace fumetra::ui {

const services::TCatalogo& CatalogoAguarde();

QLabel* CriaRotuloAguarde(QWidget& pai, const QRect& area);
QLineEdit* CriaCampoAguarde(QWidget& pai, const QString& texto, const QRect& area, int pontos);
// The same look for a text of several lines: word-wrapped and centred on a filled background.
QLabel* CriaTextoAguarde(QWidget& pai, const QString& texto, const QRect& area, int pontos);

// Background and text colours of a field or label.
void PintaCampo(QWidget& campo, const QColor& fundo, const QColor& texto);

}  // namespace fumetra::ui

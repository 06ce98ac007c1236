// Draws the sample installation's central logo (imgs/background.png): a gauge ring whose arc runs
// from green to red, a needle, puffs of exhaust rising from it and the station's name, on a
// transparent 512 x 512 picture. Only our own shapes and the fonts the station already uses.
//
// Usage: fumetra-logo <output.png>
#include <QColor>
#include <QConicalGradient>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kLado = 512;
constexpr QPointF kCentro(236, 246);
constexpr double kRaio = 130;

void DesenhaAnel(QPainter& p) {
  // The dial's face.
  QRadialGradient face(kCentro, kRaio + 30);
  face.setColorAt(0, QColor(40, 62, 84, 235));
  face.setColorAt(1, QColor(18, 28, 40, 235));
  p.setPen(QPen(QColor(200, 214, 228), 6));
  p.setBrush(face);
  p.drawEllipse(kCentro, kRaio + 30, kRaio + 30);

  // The scale: 240 degrees from the bottom left, clockwise, green to yellow to red.
  QConicalGradient escala(kCentro, 0);
  // Angles run counterclockwise from three o'clock as fractions of a turn: 225 degrees (the
  // scale's start) is 0.625, the top 0.25, its end at -45 degrees 0.875.
  escala.setColorAt(0.0, QColor(240, 140, 40));
  escala.setColorAt(0.25, QColor(200, 210, 50));
  escala.setColorAt(0.45, QColor(70, 190, 90));
  escala.setColorAt(0.70, QColor(70, 190, 90));
  escala.setColorAt(0.80, QColor(230, 60, 50));
  escala.setColorAt(1.0, QColor(240, 140, 40));
  p.setPen(QPen(QBrush(escala), 22, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  const QRectF arco(kCentro.x() - kRaio, kCentro.y() - kRaio, 2 * kRaio, 2 * kRaio);
  p.drawArc(arco, 225 * 16, -270 * 16);

  // Ticks inside the scale.
  p.setPen(QPen(QColor(220, 230, 240), 4, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i <= 9; ++i) {
    const double graus = 225.0 - i * 30.0;
    const double rad = graus * M_PI / 180.0;
    const QPointF dir(std::cos(rad), -std::sin(rad));
    p.drawLine(kCentro + dir * (kRaio - 26), kCentro + dir * (kRaio - 42));
  }
}

void DesenhaPonteiro(QPainter& p) {
  const double rad = 120.0 * M_PI / 180.0;  // in the green
  const QPointF dir(std::cos(rad), -std::sin(rad));
  const QPointF normal(-dir.y(), dir.x());
  QPainterPath ponteiro;
  ponteiro.moveTo(kCentro + dir * (kRaio - 34));
  ponteiro.lineTo(kCentro + normal * 9);
  ponteiro.lineTo(kCentro - dir * 22);
  ponteiro.lineTo(kCentro - normal * 9);
  ponteiro.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 245, 245));
  p.drawPath(ponteiro);
  p.setBrush(QColor(70, 190, 90));
  p.drawEllipse(kCentro, 13, 13);
}

// Three puffs of clean exhaust leaving the dial to the upper right.
void DesenhaFumaca(QPainter& p) {
  struct Nuvem {
    QPointF centro;
    double raio;
    int alfa;
  };
  const Nuvem nuvens[] = {{{388, 112}, 20, 230}, {{424, 76}, 28, 190}, {{466, 40}, 36, 150}};
  p.setPen(Qt::NoPen);
  for (const Nuvem& n : nuvens) {
    QRadialGradient g(n.centro, n.raio);
    g.setColorAt(0, QColor(235, 242, 248, n.alfa));
    g.setColorAt(1, QColor(235, 242, 248, 0));
    p.setBrush(g);
    p.drawEllipse(n.centro, n.raio, n.raio);
  }
}

void DesenhaNome(QPainter& p) {
  QFont fonte("Liberation Sans");
  fonte.setPixelSize(64);
  fonte.setBold(true);
  fonte.setLetterSpacing(QFont::AbsoluteSpacing, 4);
  p.setFont(fonte);
  const QRectF faixa(0, 424, kLado, 72);
  p.setPen(QColor(0, 0, 0, 120));
  p.drawText(faixa.translated(3, 3), Qt::AlignCenter, "FUMETRA");
  p.setPen(QColor(236, 242, 248));
  p.drawText(faixa, Qt::AlignCenter, "FUMETRA");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fumetra-logo <output.png>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QImage imagem(kLado, kLado, QImage::Format_ARGB32_Premultiplied);
  imagem.fill(Qt::transparent);
  {
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DesenhaAnel(p);
    DesenhaFumaca(p);
    DesenhaPonteiro(p);
    DesenhaNome(p);
  }
  if (!imagem.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "fumetra-logo: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

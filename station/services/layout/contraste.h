#pragma once
// Legibility of a text on a coloured surface: the contrast ratio of two colours (relative
// luminance of sRGB colours, 1:1 to 21:1) and the colour a button takes under the finger or the
// pointer, which must keep its caption at least as legible as at rest.
#include "layout/cor_windows.h"

namespace fumetra::services {

// A caption this much brighter or darker than its surface reads at the station's text size.
inline constexpr double kContrasteLegivel = 4.5;
// An edge or a mark that tells a control from its surroundings.
inline constexpr double kContrasteBorda = 3.0;

double LuminanciaRelativa(TCorRgb cor);
// From 1 (the same luminance) to 21 (black and white).
double Contraste(TCorRgb a, TCorRgb b);

// The body of a button that is touched or under the pointer: `glow` percent of half the way
// away from its caption's colour (towards black under a light caption, towards white under a dark
// one), and further when needed until the caption has kContrasteLegivel against it or the body is
// black or white. So the highlight never makes the caption harder to read than at rest.
TCorRgb CorRealcada(TCorRgb corpo, TCorRgb fonte, int glow);

}  // namespace fumetra::services

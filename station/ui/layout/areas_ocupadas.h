#pragma once
// What an operator reads or touches on a shown window, as areas of the screen: the controls
// (buttons, fields, sliders, displays, labels with text), the caption strips of captioned panels
// and group boxes, the rows' texts of lists, and the head of a long document in a scroll area (its
// lower part scrolls). A window that floats over the station's screens (the simulator) must leave
// them clear; the screen check holds it to that.
#include <QRect>
#include <vector>

class QWidget;

namespace fumetra::ui {

// Widgets whose children are their own parts, not controls of the window.
bool EhComposto(const QWidget& w);
// What the operator reads or touches; plain containers count through their children.
bool EhControle(const QWidget& w);

// The occupied areas of one shown window, in screen coordinates.
std::vector<QRect> AreasOcupadas(const QWidget& janela);

// The occupied areas of windows stacked on the screen (the lowest first) that no window above
// hides: an area lying wholly inside a window above it does not count.
std::vector<QRect> AreasVisiveis(const std::vector<const QWidget*>& janelas);

}  // namespace fumetra::ui

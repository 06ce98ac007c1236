#pragma once
// Typing into a widget as if a physical key had been pressed: a virtual-key code and the state of
// the modifier keys become a key press and a key release delivered to the widget at once, with
// the text the key types on the station's ABNT2 keyboard (accent keys combine with the next key).
#include <QWidget>

namespace fumetra::ui {

// Modifiers and mouse buttons held while the key is sent.
enum TEstadoShift : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
};

// Nothing happens without a widget. With Alt or Ctrl the key carries no text (a shortcut).
// `estendida` marks a key of the keypad's extended group.
void EnviaTecla(QWidget* janela, int vk, unsigned shift, bool estendida);

}  // namespace fumetra::ui

#pragma once
// The keys of the on-screen keyboard: a number row and a main keyboard laid out like a Brazilian
// ABNT2 keyboard. Positions are in pixels of each keyboard's design size; key values are Windows
// virtual-key codes (-1: none, the key sends its caption's character code).
#include <string>
#include <vector>

namespace fumetra::services {

enum class TEspecialTecla { Nenhuma, CapsLock, Shift };

struct TTeclaTouch {
  std::string caption;        // UTF-8
  std::string shiftCaption;   // shown while shift is in force; empty: the caption
  int x = 0;
  int y = 0;
  int largura = 40;
  int altura = 40;
  int keyValue = -1;
  int shiftKeyValue = -1;
  TEspecialTecla especial = TEspecialTecla::Nenhuma;
};

// Design sizes of the two keyboards.
inline constexpr int kLarguraLinhaNumeros = 526;
inline constexpr int kAlturaLinhaNumeros = 41;
inline constexpr int kLarguraTecladoPrincipal = 528;
inline constexpr int kAlturaTecladoPrincipal = 161;

const std::vector<TTeclaTouch>& TeclasLinhaNumeros();
const std::vector<TTeclaTouch>& TeclasTecladoPrincipal();

// The virtual-key code a key sends: a key with a one-character caption sends its key value, or
// its caption's character code when it has none; any other key (Backspace, Caps Lock, Enter,
// Shift, the space bar) sends its shift key value while shift is in force and it has one, else
// its key value.
int CodigoDaTecla(const TTeclaTouch& tecla, bool shiftEmVigor);

// Virtual-key codes the keyboard sends that have a meaning of their own.
inline constexpr int kVkBack = 8;
inline constexpr int kVkReturn = 13;
inline constexpr int kVkCapital = 20;
inline constexpr int kVkSpace = 32;
inline constexpr int kVkLShift = 160;

}  // namespace fumetra::services

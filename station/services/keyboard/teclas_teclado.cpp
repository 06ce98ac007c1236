/*
 * Lays out the touch keyboard as two key tables, the number row and the main block, each with
 * coordinates starting at 1, 1. Each table is built on the first call of its accessor and shared
 * by reference afterwards. CodigoDaTecla turns a key from them into a virtual-key code; a key with
 * no code of its own gets the code point of its caption, which works for digits and capital
 * letters because their virtual-key codes equal their ASCII codes.
 */
#include "keyboard/teclas_teclado.h"

#include <array>

namespace fumetra::services {

namespace {

// Number of characters of a UTF-8 text (continuation bytes are not counted).
size_t CaracteresDaTecla(const std::string& texto) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx, so "Ç" (C3 87) counts as one character.
  for (const unsigned char c : texto) n += (c & 0xC0) != 0x80;
  return n;
}

// The code point of a one-character UTF-8 text.
int CodigoDoCaractere(const std::string& texto) {
  // The text must hold one complete character, as the bytes are read without a length check;
  // CodigoDaTecla counts the characters first. For C3 87 the result is (3 << 6) | 7 = 199.
  const auto* b = reinterpret_cast<const unsigned char*>(texto.data());
  if (b[0] < 0x80) return b[0];
  if ((b[0] & 0xE0) == 0xC0) return ((b[0] & 0x1F) << 6) | (b[1] & 0x3F);
  if ((b[0] & 0xF0) == 0xE0) return ((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F);
  return ((b[0] & 0x07) << 18) | ((b[1] & 0x3F) << 12) | ((b[2] & 0x3F) << 6) | (b[3] & 0x3F);
}

// A keyValue of -1 means that the key has no explicit code.
TTeclaTouch Tecla(std::string caption, std::string shift, int x, int y, int keyValue = -1) {
  TTeclaTouch t;
  t.caption = std::move(caption);
  t.shiftCaption = std::move(shift);
  t.x = x;
  t.y = y;
  t.keyValue = keyValue;
  return t;
}

std::vector<TTeclaTouch> MontaLinhaNumeros() {
  std::vector<TTeclaTouch> teclas;
  const std::array<std::pair<const char*, const char*>, 10> digitos = {{{"1", "!"},
                                                                        {"2", "@"},
                                                                        {"3", "#"},
                                                                        {"4", "$"},
                                                                        {"5", "%"},
                                                                        {"6", "\u00A8"},
                                                                        {"7", "&"},
                                                                        {"8", "*"},
                                                                        {"9", "("},
                                                                        {"0", ")"}}};
  for (size_t i = 0; i < digitos.size(); ++i) {
    teclas.push_back(Tecla(digitos[i].first, digitos[i].second, 1 + 40 * static_cast<int>(i), 1));
  }
  // Index 1 is the "2" key; 50 is also the code point of '2', so the resulting code is the same as
  // without it.
  teclas[1].keyValue = 50;
  // Punctuation needs explicit codes: the code point of ',' is 44, which TraduzTeclaAbnt2 does not
  // know, while 188 gives ',' or '<'.
  teclas.push_back(Tecla(",", "<", 402, 1, 188));
  teclas.push_back(Tecla(".", ">", 443, 1, 190));
  teclas.push_back(Tecla("/", "?", 484, 1, 193));
  return teclas;
}

std::vector<TTeclaTouch> MontaTecladoPrincipal() {
  std::vector<TTeclaTouch> teclas;
  TTeclaTouch caps = Tecla("Caps Lock", "", 1, 1, kVkCapital);
  // Reaches from 1 to 82, beside the first two letter rows and down to the top of Shift.
  caps.altura = 81;
  caps.especial = TEspecialTecla::CapsLock;
  teclas.push_back(caps);
  const std::string linha1 = "QWERTYUIOP";
  // The captions must stay uppercase: 'Q' yields 81, the key's code, whereas 'q' would yield 113.
  for (size_t i = 0; i < linha1.size(); ++i) teclas.push_back(Tecla(std::string(1, linha1[i]), "", 41 + 41 * static_cast<int>(i), 1));
  TTeclaTouch back = Tecla("Backspace", "", 451, 1, kVkBack);
  back.largura = 73;
  back.altura = 54;
  teclas.push_back(back);

  const std::string linha2 = "ASDFGHJKL";
  for (size_t i = 0; i < linha2.size(); ++i) teclas.push_back(Tecla(std::string(1, linha2[i]), "", 41 + 41 * static_cast<int>(i), 41));
  teclas.push_back(Tecla("~", "^", 410, 41, 222));
  // Starts just below Backspace, which ends at 55, and runs down to 159, the bottom edge of the
  // space bar.
  TTeclaTouch enter = Tecla("Enter", "", 471, 56, kVkReturn);
  enter.largura = 53;
  enter.altura = 103;
  teclas.push_back(enter);

  TTeclaTouch shift = Tecla("Shift", "", 1, 82, kVkLShift);
  shift.largura = 60;
  shift.especial = TEspecialTecla::Shift;
  teclas.push_back(shift);
  const std::string linha3 = "ZXCVBNM";
  for (size_t i = 0; i < linha3.size(); ++i) teclas.push_back(Tecla(std::string(1, linha3[i]), "", 61 + 41 * static_cast<int>(i), 82));
  // Follows the seventh letter, at 61 + 41 * 6 = 307, by one step of 41. The explicit 186 is
  // needed because the caption's code point, 199, has no translation.
  TTeclaTouch cedilha = Tecla("\u00C7", "", 348, 82, 186);
  cedilha.shiftKeyValue = 186;
  teclas.push_back(cedilha);
  teclas.push_back(Tecla(";", ":", 389, 82, 191));
  teclas.push_back(Tecla("-", "_", 430, 82, 109));

  // The empty caption counts as zero characters, so CodigoDaTecla takes the explicit code. The
  // width of 429 ends at 430, where the acute key begins.
  TTeclaTouch espaco = Tecla("", "", 1, 122, kVkSpace);
  espaco.largura = 429;
  espaco.altura = 37;
  teclas.push_back(espaco);
  TTeclaTouch agudo = Tecla("\u00B4", "`", 430, 122, 219);
  agudo.altura = 37;
  teclas.push_back(agudo);
  return teclas;
}

}  // namespace

const std::vector<TTeclaTouch>& TeclasLinhaNumeros() {
  // A local static is initialised once, even with concurrent first calls, and the reference stays
  // valid until the program's static objects are destroyed.
  static const std::vector<TTeclaTouch> teclas = MontaLinhaNumeros();
  return teclas;
}

const std::vector<TTeclaTouch>& TeclasTecladoPrincipal() {
  static const std::vector<TTeclaTouch> teclas = MontaTecladoPrincipal();
  return teclas;
}

int CodigoDaTecla(const TTeclaTouch& tecla, bool shiftEmVigor) {
  if (CaracteresDaTecla(tecla.caption) == 1) {
    // Shift is ignored for one-character captions: the code names the physical key, and
    // TraduzTeclaAbnt2 applies the shift state. "1" gives 49 either way.
    return tecla.keyValue != -1 ? tecla.keyValue : CodigoDoCaractere(tecla.caption);
  }
  // Keys with longer or empty captions may carry a second code for shift; without one they keep
  // keyValue, which is -1 if none was set.
  if (shiftEmVigor && tecla.shiftKeyValue != -1) return tecla.shiftKeyValue;
  return tecla.keyValue;
}

}  // namespace fumetra::services

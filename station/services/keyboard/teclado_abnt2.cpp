/*
 * Translates virtual-key codes into characters and accents, and joins an accent with the key after
 * it. TraduzTeclaAbnt2 and ComponeAcento are stateless; TComposicaoAcentos holds the one pending
 * accent. Keys must reach Digita in typing order, each already translated, because its result
 * depends on what the previous key left pending.
 */
#include "keyboard/teclado_abnt2.h"

#include <array>
#include <string_view>

namespace fumetra::services {

namespace {

constexpr char32_t kAgudo = U'\u00B4';
constexpr char32_t kGrave = U'`';
constexpr char32_t kTil = U'~';
constexpr char32_t kCircunflexo = U'^';
constexpr char32_t kTrema = U'\u00A8';

TTeclaTraduzida Caractere(char32_t c) { return {TTipoTecla::Caractere, c}; }
TTeclaTraduzida Acento(char32_t c) { return {TTipoTecla::Acento, c}; }

// The character at position i of base, under the accent, becomes the one at position i of
// composta, so both strings must keep the same length and order.
struct Composicao {
  char32_t acento;
  std::u32string_view base;
  std::u32string_view composta;
};

constexpr std::array<Composicao, 5> kComposicoes = {{
    {kAgudo, U"aeiouyAEIOUY", U"\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD"},
    {kGrave, U"aeiouAEIOU", U"\u00E0\u00E8\u00EC\u00F2\u00F9\u00C0\u00C8\u00CC\u00D2\u00D9"},
    {kTil, U"aonAON", U"\u00E3\u00F5\u00F1\u00C3\u00D5\u00D1"},
    {kCircunflexo, U"aeiouAEIOU", U"\u00E2\u00EA\u00EE\u00F4\u00FB\u00C2\u00CA\u00CE\u00D4\u00DB"},
    {kTrema, U"aeiouyAEIOU", U"\u00E4\u00EB\u00EF\u00F6\u00FC\u00FF\u00C4\u00CB\u00CF\u00D6\u00DC"},
}};

}  // namespace

TTeclaTraduzida TraduzTeclaAbnt2(int vk, bool shift) {
  // Letter codes equal the uppercase ASCII letters: 65 gives 'A' with shift and 'a' without. Caps
  // Lock has no say here beyond what the caller puts into shift.
  if (vk >= 'A' && vk <= 'Z') return Caractere(static_cast<char32_t>(shift ? vk : vk - 'A' + 'a'));
  if (vk >= '0' && vk <= '9') {
    if (!shift) return Caractere(static_cast<char32_t>(vk));
    // Shift+6 is a dead key, so it must leave before the table lookup. The diaeresis in the table
    // only holds position 6, which keeps 7 on '&'.
    if (vk == '6') return Acento(kTrema);
    constexpr std::u32string_view simbolos = U")!@#$%\u00A8&*(";
    return Caractere(simbolos[static_cast<size_t>(vk - '0')]);
  }
  switch (vk) {
    case 8: return {TTipoTecla::Backspace, 0};
    case 13: return {TTipoTecla::Enter, 0};
    case 20: return {TTipoTecla::CapsLock, 0};
    // Generic, left and right Shift.
    case 16:
    case 160:
    case 161: return {TTipoTecla::Shift, 0};
    case 32: return Caractere(U' ');
    case 109: return Caractere(shift ? U'_' : U'-');
    case 186: return Caractere(shift ? U'\u00C7' : U'\u00E7');
    case 188: return Caractere(shift ? U'<' : U',');
    case 190: return Caractere(shift ? U'>' : U'.');
    case 191: return Caractere(shift ? U':' : U';');
    case 193: return Caractere(shift ? U'?' : U'/');
    case 219: return Acento(shift ? kGrave : kAgudo);
    case 222: return Acento(shift ? kCircunflexo : kTil);
    default: return {};
  }
}

char32_t ComponeAcento(char32_t acento, char32_t letra) {
  for (const Composicao& c : kComposicoes) {
    if (c.acento != acento) continue;
    const size_t i = c.base.find(letra);
    // 0 can mean "no combination" because no composed character in the table is 0.
    return i == std::u32string_view::npos ? 0 : c.composta[i];
  }
  return 0;
}

std::u32string TComposicaoAcentos::Digita(const TTeclaTraduzida& tecla) {
  const char32_t acento = pendente_;
  switch (tecla.tipo) {
    case TTipoTecla::Acento:
      if (acento == 0) {
        pendente_ = tecla.caractere;
        return {};
      }
      pendente_ = 0;
      // Two accents in a row are both typed and nothing stays pending: ´ then ~ gives "´~". The
      // braces build a string of two characters; parentheses would mean a count and a character.
      return std::u32string{acento, tecla.caractere};
    case TTipoTecla::Caractere: {
      pendente_ = 0;
      if (acento == 0) return std::u32string(1, tecla.caractere);
      // Tested before composing, since a space combines with no accent and would otherwise come
      // out as accent plus space.
      if (tecla.caractere == U' ') return std::u32string(1, acento);
      // ´ then e gives é; ´ then b composes to 0 and falls through to "´b".
      if (const char32_t composta = ComponeAcento(acento, tecla.caractere)) return std::u32string(1, composta);
      return std::u32string{acento, tecla.caractere};
    }
    case TTipoTecla::Backspace:
    case TTipoTecla::Enter:
      pendente_ = 0;
      return {};
    // Unknown keys also end here and neither type nor clear the accent.
    default:
      return {};  // Shift and Caps Lock leave a pending accent for the next letter
  }
}

}  // namespace fumetra::services

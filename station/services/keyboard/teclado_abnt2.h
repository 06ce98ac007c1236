#pragma once
// What a virtual-key code types on a Brazilian ABNT2 keyboard, and the composition of its accent
// (dead) keys with the next key: ´ then a gives á, ~ then space gives ~.
#include <string>

namespace fumetra::services {

enum class TTipoTecla { Caractere, Acento, Backspace, Enter, CapsLock, Shift, Desconhecida };

struct TTeclaTraduzida {
  TTipoTecla tipo = TTipoTecla::Desconhecida;
  char32_t caractere = 0;  // the character typed, or the accent of an accent key
  bool operator==(const TTeclaTraduzida&) const = default;
};

// The key under the given shift state. The "- / _" key types "_" with shift.
TTeclaTraduzida TraduzTeclaAbnt2(int vk, bool shift);

// The pending accent between an accent key and the key that follows it.
class TComposicaoAcentos {
 public:
  // The text the key types now: nothing for an accent key (it waits for the next key); after an
  // accent, the accented letter, the accent itself for a space, or the accent followed by any other
  // character. A key that types no character (Backspace, Enter) drops a pending accent.
  std::u32string Digita(const TTeclaTraduzida& tecla);
  bool AcentoPendente() const { return pendente_ != 0; }

 private:
  char32_t pendente_ = 0;
};

// The accented form of a letter, or 0 when the accent does not combine with it.
char32_t ComponeAcento(char32_t acento, char32_t letra);

}  // namespace fumetra::services

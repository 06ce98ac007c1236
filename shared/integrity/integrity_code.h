#pragma once
// The integrity code `CK` of a result record. The check value S of a record text is the sum of its
// UTF-16 code units modulo kModuloCK; the code hides S behind a fresh 16-bit salt R and is written
// as 8 upper-case hexadecimal digits: (S1 xor R2) R1 (S2 xor R1) R2, with S1/R1 the high bytes and
// S2/R2 the low bytes. Every writer and verifier of results (station and plug-ins) uses this unit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fumetra::integrity {

// The one modulus of the check value: the largest prime below 2^16.
inline constexpr uint32_t kModuloCK = 65521;

// Sum of the UTF-16 code units of a UTF-8 text (an accented letter counts once, a character
// outside the basic plane as its two surrogates), modulo kModuloCK.
uint16_t CheckValue(std::string_view recordText);

std::string EncodeCK(uint16_t checkValue, uint16_t salt);

// The check value hidden in a code; digits in either case. An empty code decodes to 0; a code
// that is not exactly 8 hexadecimal digits gives nullopt.
std::optional<uint16_t> DecodificaCK(std::string_view ck);

// A fresh salt for every code.
uint16_t NewSalt();

}  // namespace fumetra::integrity

#pragma once
// What a parameter panel shows, decided apart from its widgets: decimals of its number format,
// the colour of a value against its limits, the limit labels and the fitting of its parts.
#include <cstdint>
#include <string>
#include <string_view>

namespace fumetra::services {

// Windows colour values (0x00BBGGRR).
inline constexpr uint32_t kCorBranca = 16777215;
inline constexpr uint32_t kCorVermelha = 255;
inline constexpr uint32_t kCorVerde = 65280;
inline constexpr uint32_t kCorCinza = 8421504;
inline constexpr uint32_t kCorFundoDisplay = 2960685;

// As many decimals as there are characters after the first "." of the format (none without one).
int CasasDecimais(std::string_view formato);

// White when the two limits are equal (no range), red below the lower limit or above a real upper
// one, else green (a value exactly on a limit is green).
uint32_t CorDoValor(double valor, double limiteInf, double limiteSup);

struct TextosLimites {
  bool visiveis = false;  // only when the limits differ
  std::string minimo;
  std::string maximo;     // "---" when the upper limit is below the lower one
};
TextosLimites TextosDosLimites(double limiteInf, double limiteSup);

}  // namespace fumetra::services

#pragma once
// The vehicle answers' enumerations of this framework generation. They are read from the answers
// file as ordinals; an ordinal that names no value stays representable (the enumerations are
// bytes), and the procedures treat "none of the known types" explicitly.
#include <cstdint>

namespace fumetra::normframework {

enum class TCategoriaVeiculo : uint8_t {
  Carro = 0,
  Moto = 1,
  Diesel = 2,
  Utilitario = 3,
  Caminhao = 4,
};

enum class TRefrigeracao : uint8_t {
  Ar = 0,
  Outros = 1,
};

}  // namespace fumetra::normframework

/*
 * Checks the text made for a count in three modes, each table row pairing a value with the exact
 * text expected.
 */
#include "progress/texto_contagem.h"

#include <gtest/gtest.h>

namespace {

using fumetra::domain::TModoCount;
using fumetra::services::TextoContagem;

TEST(TextoContagem, ByMode) {
  struct Caso {
    uint32_t valor;
    TModoCount modo;
    const char* texto;
  };
  // Halves round to the even second: 61.5 s and 62.5 s both give 62 s. Hours pass 99 without
  // wrapping.
  for (const Caso& c : {Caso{61500, TModoCount::mdTimeMile, "00:01:02"}, Caso{62500, TModoCount::mdTimeMile, "00:01:02"},
                        Caso{499, TModoCount::mdTimeMile, "00:00:00"}, Caso{3661000, TModoCount::mdTimeMile, "01:01:01"},
                        Caso{360000000, TModoCount::mdTimeMile, "100:00:00"}, Caso{59, TModoCount::mdTimeSec, "59"},
                        Caso{45, TModoCount::mdPorcent, "45%"}, Caso{0, TModoCount::mdPorcent, "0%"}}) {
    EXPECT_EQ(TextoContagem(c.valor, c.modo), c.texto) << c.valor;
  }
}

}  // namespace

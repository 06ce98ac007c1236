/*
 * Checks the plain helpers behind the equipment windows: stepping a purge time, turning
 * calibration values into text and back, and choosing the dialog for a message kind. The cases
 * need no window or driver, just input against expected output.
 */
#include "equipamento/funcoes_equipamento.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace fumetra::services::equipamento;
using fumetra::domain::T_TipoMsg;

TEST(TempoPurga, StepsOfFiveBetweenThirtyAndTwoHundredFifty) {
  // Milliseconds become whole seconds by cutting, not rounding, so 248999 gives 248. A negative
  // time gives 0, and a result too large for uint16_t stops at 65535.
  EXPECT_EQ(TempoPurgaConfigurado(15000), 15);
  EXPECT_EQ(TempoPurgaConfigurado(248999), 248);
  EXPECT_EQ(TempoPurgaConfigurado(-5000), 0);
  EXPECT_EQ(TempoPurgaConfigurado(100000000), 65535);

  struct Caso {
    uint16_t inicio;
    std::vector<bool> sobe;  // true Up, false Down
    uint16_t fim;
  } casos[] = {
      {50, {false, false, false, false}, 30},  // Down four times stops at 30
      {30, {false}, 30},
      {15, {false, false}, 15},                // below the grid's bottom Down does nothing
      {15, {true}, 20},
      {245, {true, true, true}, 250},          // Up from 245 gives 250, then nothing
      {248, {true}, 248},                      // off the grid: cannot be raised
      {248, {false}, 243},                     // and keeps its remainder going down
      {37, {false, false}, 32},
  };
  for (const Caso& c : casos) {
    // Each press starts from the previous result: 37 goes down to 32 and stays there, since 27
    // would fall below 30.
    uint16_t v = c.inicio;
    for (bool sobe : c.sobe) v = sobe ? SobeTempoPurga(v) : DesceTempoPurga(v);
    EXPECT_EQ(v, c.fim) << "from " << c.inicio;
  }
}

TEST(ValoresCalibracao, TextsAndTypedValues) {
  // Halves go to the even neighbour, hence 1252 for 1252.5 but 1254 for 1253.5.
  EXPECT_EQ(TextoValorInteiro(1252.5), "1252");
  EXPECT_EQ(TextoValorInteiro(1253.5), "1254");
  EXPECT_EQ(TextoValorInteiro(0), "0");
  EXPECT_EQ(TextoValorReal(2.8), "2,8");
  EXPECT_EQ(TextoValorReal(14), "14");

  EXPECT_EQ(LeValorDigitado("3,5"), 3.5);
  EXPECT_EQ(LeValorDigitado(" 1200 "), 1200);
  // The comma is the decimal separator, so 3.5 is refused just like text; so are inf and nan,
  // which C++ number parsing would accept.
  for (const char* ruim : {"", "abc", "3.5", "1,2,3", "inf", "nan"}) EXPECT_FALSE(LeValorDigitado(ruim)) << ruim;
}

TEST(MensagensOpacimetro, KindsBecomeDialogs) {
  const TDialogoMensagem aviso = DialogoMensagemOpa(T_TipoMsg::tMsgAviso);
  const TDialogoMensagem erro = DialogoMensagemOpa(T_TipoMsg::tMsgErro);
  const TDialogoMensagem confirma = DialogoMensagemOpa(T_TipoMsg::tMsgConfirmacao);
  EXPECT_TRUE(aviso.mostra && erro.mostra && confirma.mostra);
  EXPECT_EQ(aviso.tipo, 1);
  EXPECT_EQ(erro.tipo, 0);
  EXPECT_EQ(confirma.tipo, 2);
  EXPECT_EQ(confirma.flags, 1u);
  EXPECT_EQ(aviso.flags, 0u);
  EXPECT_FALSE(DialogoMensagemOpa(static_cast<T_TipoMsg>(7)).mostra);
}

}  // namespace

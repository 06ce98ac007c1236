// The bench's frames and status word as pure functions: every request byte for byte, answer
// classification and decoding, the status bits and the warm-up percentage.
#include <gtest/gtest.h>

#include <cmath>

#include "k7/k7_frames.h"
#include "k7/k7_status.h"

namespace {

using namespace fumetra::services::k7;
using Bytes = std::vector<uint8_t>;

// One request and the bytes it must produce; the name is printed when they differ.
struct RequestCase {
  const char* name;
  Frame frame;
  Bytes expected;
};

TEST(K7Frames, EveryRequestIsSentByteForByte) {
  // A frame is the command, a flag, the number of data words, the words, and the sum of all bytes
  // before it, with the low byte of each word first. For pump and air valve, 08 + 03 + 01 + 80 +
  // A0 is 012C, sent as 2C 01.
  const RequestCase cases[] = {
      {"GetData", RequisicaoGetData(), {0x03, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00}},
      {"GetStatus", RequisicaoGetStatus(), {0x04, 0x00, 0x00, 0x00, 0x04, 0x00}},
      {"GetProcessStatus", RequisicaoGetProcessStatus(), {0x0B, 0x00, 0x00, 0x00, 0x0B, 0x00}},
      {"GetVersion", RequisicaoGetVersion(), {0x0C, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0F, 0x00}},
      {"GetSerialNumber", RequisicaoGetSerialNumber(), {0x0D, 0x00, 0x01, 0x00, 0x02, 0x00, 0x10, 0x00}},
      {"outputs off", RequisicaoDesligaSaidas(), {0x08, 0x00, 0x03, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x8C, 0x00}},
      {"drain valve", RequisicaoLigaSaidas(TSelBomba::tSbbValvDreno),
       {0x08, 0x00, 0x03, 0x00, 0x01, 0x00, 0x80, 0x00, 0x40, 0x00, 0xCC, 0x00}},
      {"pump", RequisicaoLigaSaidas(TSelBomba::tSbbBomba),
       {0x08, 0x00, 0x03, 0x00, 0x01, 0x00, 0x80, 0x00, 0x20, 0x00, 0xAC, 0x00}},
      {"pump and air valve", RequisicaoLigaSaidas(TSelBomba::tSbbBomba_ValvAr),
       {0x08, 0x00, 0x03, 0x00, 0x01, 0x00, 0x80, 0x00, 0xA0, 0x00, 0x2C, 0x01}},
      {"air valve", RequisicaoLigaSaidas(TSelBomba::tSbbValvAr),
       {0x08, 0x00, 0x03, 0x00, 0x01, 0x00, 0x80, 0x00, 0x80, 0x00, 0x0C, 0x01}},
      {"zero", RequisicaoCalibra(TModoCalibracao::tCalZero), {0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x07, 0x00, 0x0B, 0x00}},
      {"single point", RequisicaoCalibra(TModoCalibracao::tCalSinglePoint),
       {0x02, 0x00, 0x02, 0x00, 0x01, 0x00, 0x08, 0x00, 0x0D, 0x00}},
      {"final span", RequisicaoCalibra(TModoCalibracao::tCalHCCOCO2_Final),
       {0x02, 0x00, 0x02, 0x00, 0x01, 0x00, 0x07, 0x00, 0x0C, 0x00}},
      {"new O2 sensor", RequisicaoNovoO2(), {0x05, 0x00, 0x02, 0x00, 0x01, 0x00, 0x32, 0x00, 0x3A, 0x00}},
      {"select calibration reading", RequisicaoSelecionaLeituraCalibracao(),
       {0x05, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00}},
      {"read calibration", RequisicaoLeCalibracao(), {0x05, 0x01, 0x00, 0x00, 0x06, 0x00}},
  };
  for (const RequestCase& c : cases) EXPECT_EQ(c.frame, c.expected) << c.name;
}

TEST(K7Frames, CalibrationGasIsTruncatedAndEveryValueMustFitAWord) {
  // Scaling comes before truncation: HC is taken as it is, CO times 100 and CO2 times 10. So 3.456
  // becomes 345.6 and then 345, and 14.09 becomes 140.
  const auto words = PalavrasCalibracao(1520.9, 3.456, 14.09);
  ASSERT_TRUE(words);
  EXPECT_EQ(*words, (std::array<uint16_t, 3>{1520, 345, 140}));
  const Frame frame = RequisicaoGravaCalibracao(*words);
  // 05 00 05 00 | 1, 1, 1520, 345, 140 | sum of the 14 bytes before the trailer
  EXPECT_EQ(frame, (Bytes{0x05, 0x00, 0x05, 0x00, 0x01, 0x00, 0x01, 0x00, 0xF0, 0x05, 0x59, 0x01, 0x8C, 0x00, 0xE7, 0x01}));
  // Offset 14 is the 4-byte header plus five words of 2 bytes. The sum is 487, which is 01E7.
  EXPECT_EQ(Palavra(frame, 14), SomaBytes(std::span(frame).first(14)));

  // The range is judged on the truncated value, so 65535.9 still fits as 65535 while 65536 does
  // not.
  EXPECT_TRUE(PalavrasCalibracao(65535.9, 655.35, 6553.5));
  EXPECT_TRUE(PalavrasCalibracao(0, -0.001, 0));  // truncates to 0
  EXPECT_FALSE(PalavrasCalibracao(65536, 1, 1));
  EXPECT_FALSE(PalavrasCalibracao(1, 655.36, 1));  // 65536 after scaling
  EXPECT_FALSE(PalavrasCalibracao(1, 1, -0.1));    // -1 after scaling
  // NaN has to be refused explicitly, because converting it to an integer is undefined in C++.
  EXPECT_FALSE(PalavrasCalibracao(std::nan(""), 1, 1));
}

TEST(K7Frames, AnswersAreClassifiedByCommandAndFlag) {
  // The command byte is checked before the flag: the second row carries the acknowledge flag 06
  // but answers command 3 instead of 4, so it is invalid. An answer of a single byte has no flag
  // and gets its own class.
  struct Case {
    Bytes answer;
    uint8_t sent;
    TipoResposta expected;
  } cases[] = {
      {{}, 4, TipoResposta::Invalida},
      {{0x03, 0x06, 0, 0, 0x09, 0}, 4, TipoResposta::Invalida},
      {{0x04}, 4, TipoResposta::UmByte},
      {{0x04, 0x05, 0, 0, 0x09, 0}, 4, TipoResposta::Ocupado},
      {{0x04, 0x15, 0, 0, 0x19, 0}, 4, TipoResposta::Recusado},
      {{0x04, 0x00, 0, 0, 0x04, 0}, 4, TipoResposta::Outro},
      {{0x04, 0x06, 0, 0, 0x0A, 0}, 4, TipoResposta::Reconhecido},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassificaResposta(c.answer, c.sent), c.expected) << ::testing::PrintToString(c.answer);
}

// Builds an acknowledged answer with the same function that builds requests, so the length and sum
// are right and a test states just the data words.
Bytes Answer(uint8_t command, std::vector<uint16_t> words) {
  return MontaFrame(command, kFlagReconhecido, words);
}

TEST(K7Frames, GasAnswerGoesThroughTheGasSettersWithTheirRangeRules) {
  LeituraGases leitura;
  // The first data word holds no gas. After it come HC, CO in hundredths, CO2 in tenths, O2 in
  // hundredths, NOx, engine speed and temperature, so 350 reads as 3.5 and 2093 as 20.93.
  ASSERT_TRUE(DecodificaGases(Answer(3, {0, 12000, 350, 148, 2093, 77, 1234, 91}), leitura));
  fumetra::domain::TGases gases;
  AplicaGases(leitura, gases);
  EXPECT_EQ(gases.HC(), 0);  // above 9999
  EXPECT_DOUBLE_EQ(gases.CO(), 3.5);
  EXPECT_DOUBLE_EQ(gases.CO2(), 14.8);
  EXPECT_DOUBLE_EQ(gases.O2(), 20.93);
  EXPECT_EQ(gases.NOx(), 77);
  EXPECT_EQ(leitura.RPM, 1234u);
  EXPECT_EQ(leitura.Temp, 91u);
}

TEST(K7Frames, DecodersRefuseAnswersShorterThanTheirFields) {
  LeituraGases gases;
  gases.HC = 5;
  const Bytes gasAnswer = Answer(3, {0, 1, 2, 3, 4, 5, 6, 7});
  // The eight words end at byte 20, so 19 bytes cut the last one in half. A refused answer must
  // leave the caller's reading untouched, which the 5 set beforehand shows.
  EXPECT_FALSE(DecodificaGases(std::span(gasAnswer).first(19), gases));
  EXPECT_EQ(gases.HC, 5);

  fumetra::domain::TStatusWord status;
  // The warm-up time is the eleventh word, so three words are refused although the first already
  // has the warm-up bit set.
  EXPECT_FALSE(DecodificaStatus(Answer(4, {0x21, 0, 0}), status));
  EXPECT_FALSE(status.WarmUp);
  EXPECT_TRUE(DecodificaStatus(Answer(4, {0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 600}), status));
  EXPECT_TRUE(status.WarmUp);
  EXPECT_EQ(status.WarmUpTime, 600);

  TCalibracao cal;
  // Four words need 12 bytes with the header; here the fourth has just its low byte.
  EXPECT_FALSE(DecodificaCalibracao(Bytes{5, 6, 3, 0, 1, 0, 2, 0, 3, 0, 9}, cal));
  ASSERT_TRUE(DecodificaCalibracao(Answer(5, {1520, 345, 140, 20000}), cal));
  EXPECT_EQ(cal.HC, 1520);
  EXPECT_DOUBLE_EQ(cal.CO, 3.45);
  EXPECT_DOUBLE_EQ(cal.CO2, 14.0);
  EXPECT_EQ(cal.HiHC, 20000);

  bool busy = false;
  // Five bytes hold the header and half a word, one byte short of the busy flag.
  EXPECT_FALSE(DecodificaProcessStatus(Bytes{11, 6, 0, 0, 17}, busy));
  EXPECT_TRUE(DecodificaProcessStatus(Answer(11, {1}), busy));
  EXPECT_TRUE(busy);

  std::string versao;
  EXPECT_FALSE(DecodificaVersao(Bytes{12, 6, 1, 0}, versao));
  EXPECT_TRUE(DecodificaVersao(Answer(12, {7}), versao));
  // The number in the answer is appended to a fixed text, so 7 gives the ending "-7".
  EXPECT_EQ(versao, "KTX 5163-7");
}

TEST(K7Status, BitsOfTheStatusWords) {
  std::array<uint16_t, kPalavrasStatus> w{};
  // 0x21 is bit 0, warm-up, and bit 5, low flow. Low flow is enough to make this a stop condition.
  w[0] = 0x0021;
  auto s = StatusDasPalavras(w);
  EXPECT_TRUE(s.WarmUp);
  EXPECT_TRUE(s.LowFlow);
  EXPECT_FALSE(s.Zero || s.NewO2 || s.CalZero || s.BadO2 || s.Cond || s.ADRailed || s.Internal);
  EXPECT_TRUE(CondicaoDeParada(s));

  w = {};
  w[0] = 0xC11E;  // Zero, NewO2, CalZero, BadO2, Cond, ADRailed, Internal
  w[6] = 0xA00E;  // BlkHtr, O2Offset, NOxOffset, IRbean, EEPROM
  // Twelve low bits, one for each channel that can be railed.
  w[7] = 0x0FFF;
  w[10] = 321;
  s = StatusDasPalavras(w);
  EXPECT_TRUE(s.Zero && s.NewO2 && s.CalZero && s.BadO2 && s.Cond && s.ADRailed && s.Internal);
  EXPECT_TRUE(s.BlkHtr && s.O2Offset && s.NOxOffset && s.IRbean && s.EEPROM);
  EXPECT_TRUE(s.HCRailed && s.CORailed && s.CO2Railed && s.O2Railed && s.NOxRailed && s.RPMRailed && s.OILRailed &&
              s.TambRailed && s.PRailed && s.REFRailed && s.TexRailed && s.TblkRailed);
  EXPECT_FALSE(s.WarmUp || s.LowFlow);
  EXPECT_EQ(s.WarmUpTime, 321);
}

// Bits 14 and 15 of the first word are summaries that need a detail to stop a test: bit 15 looks
// to word 6 and bit 14 to word 7. Of the railed channels, O2, NOx, engine speed and oil do not
// stop it even together. Low flow, bad O2 and condensate stop it on their own.
TEST(K7Status, StopConditions) {
  struct Case {
    uint16_t w0, w6, w7;
    bool stops;
  } cases[] = {
      {0, 0, 0, false},
      {1u << 1, 0, 0, false},       // a zero request does not stop a test
      {1u << 5, 0, 0, true},        // low flow
      {1u << 4, 0, 0, true},        // bad O2
      {1u << 8, 0, 0, true},        // condensate
      {1u << 15, 0, 0, false},      // internal fault without detail
      {1u << 15, 1u << 13, 0, true},
      {0, 1u << 13, 0, false},      // detail without the internal flag
      {1u << 14, 0, 1u << 0, true},  // HC railed
      {1u << 14, 0, (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6), false},  // O2, NOx, engine speed, oil
      {1u << 14, 0, 1u << 11, true},
  };
  for (const Case& c : cases) {
    // Starting from zeros for each row keeps a bit of one case from reaching the next.
    std::array<uint16_t, kPalavrasStatus> w{};
    w[0] = c.w0;
    w[6] = c.w6;
    w[7] = c.w7;
    EXPECT_EQ(CondicaoDeParada(StatusDasPalavras(w)), c.stops) << c.w0 << " " << c.w6 << " " << c.w7;
  }
}

TEST(K7Status, WarmUpPercentageStaysWithin0To100) {
  // Once the bench is no longer warming up the answer is 100, whatever time it still reports.
  EXPECT_EQ(PorcentagemAquecimento(false, 300, 600), 100u);
  // No time left but the warm-up bit still set gives 99, so that 100 is kept for a bench that
  // really is warm.
  EXPECT_EQ(PorcentagemAquecimento(true, 0, 600), 99u);
  EXPECT_EQ(PorcentagemAquecimento(true, 600, 600), 0u);
  // 450 of 600 have passed, which is 75 percent. With 599 left, 1 of 600 is below one percent and
  // truncates to 0.
  EXPECT_EQ(PorcentagemAquecimento(true, 150, 600), 75u);
  EXPECT_EQ(PorcentagemAquecimento(true, 599, 600), 0u);
  EXPECT_EQ(PorcentagemAquecimento(true, 900, 600), 0u);  // a new warm-up longer than the first
  // A total of zero must be caught before the division.
  EXPECT_EQ(PorcentagemAquecimento(true, 10, 0), 0u);
}

// Bytes are written in decimal, each followed by a space, including the last.
TEST(K7Frames, RequestTextForTheLog) { EXPECT_EQ(TextoFrame(RequisicaoGetStatus()), "4 0 0 0 4 0 "); }

}  // namespace

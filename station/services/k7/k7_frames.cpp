/*
 * Builds the byte frames sent to the bench and turns the frames that come back into values,
 * keeping no state between calls. A request function names a command, a flag and its words, and
 * MontaFrame adds the count and the sum. On the way back ClassificaResposta judges the command and
 * flag bytes, and a decoder then reads words at fixed offsets that count from the start of the
 * frame, header included.
 */
#include "k7/k7_frames.h"

#include <cmath>

#include "k7/k7_status.h"
#include "numbers/number_format.h"

namespace fumetra::services::k7 {
namespace {

// Command, flag and the two count bytes come first, so word i starts at byte 4 + 2 * i: word 1 is
// at byte 6.
constexpr size_t kInicioPalavras = 4;

void PoePalavraK7(Frame& frame, uint16_t word) {
  frame.push_back(static_cast<uint8_t>(word & 0xFF));
  frame.push_back(static_cast<uint8_t>(word >> 8));
}

// The span only borrows the list's words, which live until the calling expression ends; MontaFrame
// copies them into the frame before that.
Frame Requisicao(uint8_t command, uint8_t flag, std::initializer_list<uint16_t> words) {
  return MontaFrame(command, flag, std::span<const uint16_t>(words.begin(), words.size()));
}

// Words of the output request: 1, 128 and the output bits (drain valve 64, pump 32, air valve 128).
uint16_t BitsSaidas(TSelBomba selecao) {
  switch (selecao) {
    case TSelBomba::tSbbValvDreno: return 0x40;
    case TSelBomba::tSbbBomba: return 0x20;
    // Pump and air valve together: 0x20 + 0x80.
    case TSelBomba::tSbbBomba_ValvAr: return 0xA0;
    case TSelBomba::tSbbValvAr: return 0x80;
  }
  // A value outside the enumeration sets no bit, which gives the same frame as
  // RequisicaoDesligaSaidas.
  return 0;
}

std::optional<uint16_t> PalavraTruncada(double value) {
  // NaN would pass both range comparisons below and reach a cast that is undefined for it.
  if (!std::isfinite(value)) return std::nullopt;
  const double truncated = std::trunc(value);
  // The range is tested after truncation, so 65535.9 still fits as 65535 and -0.5 becomes 0, while
  // -1 is refused.
  if (truncated < 0 || truncated > 65535) return std::nullopt;
  return static_cast<uint16_t>(truncated);
}

}  // namespace

uint16_t SomaBytes(std::span<const uint8_t> bytes) {
  uint16_t sum = 0;
  // The sum wraps modulo 65536.
  for (uint8_t b : bytes) sum = static_cast<uint16_t>(sum + b);
  return sum;
}

Frame MontaFrame(uint8_t command, uint8_t flag, std::span<const uint16_t> words) {
  Frame frame{command, flag};
  frame.reserve(kInicioPalavras + 2 * words.size() + 2);
  PoePalavraK7(frame, static_cast<uint16_t>(words.size()));
  for (uint16_t w : words) PoePalavraK7(frame, w);
  // The argument is evaluated before anything is appended, so the sum covers header and words but
  // not itself. The status request has no words and becomes 4 0 0 0 4 0.
  PoePalavraK7(frame, SomaBytes(frame));
  return frame;
}

Frame RequisicaoGetData() { return Requisicao(kCmdGetData, 1, {0, 0}); }
Frame RequisicaoGetStatus() { return Requisicao(kCmdGetStatus, 0, {}); }
Frame RequisicaoGetProcessStatus() { return Requisicao(kCmdProcessStatus, 0, {}); }
Frame RequisicaoGetVersion() { return Requisicao(kCmdVersao, 0, {0, 1}); }
Frame RequisicaoGetSerialNumber() { return Requisicao(kCmdNumeroSerie, 0, {2}); }
Frame RequisicaoDesligaSaidas() { return Requisicao(kCmdSaidas, 0, {1, 128, 0}); }
Frame RequisicaoLigaSaidas(TSelBomba selecao) { return Requisicao(kCmdSaidas, 0, {1, 128, BitsSaidas(selecao)}); }

Frame RequisicaoCalibra(TModoCalibracao modo) {
  switch (modo) {
    case TModoCalibracao::tCalZero: return Requisicao(kCmdCalibra, 0, {0, 7});
    case TModoCalibracao::tCalSinglePoint: return Requisicao(kCmdCalibra, 0, {1, 8});
    case TModoCalibracao::tCalHCCOCO2_Final: return Requisicao(kCmdCalibra, 0, {1, 7});
  }
  // A value outside the enumeration gives an empty frame, without even a header.
  return {};
}

Frame RequisicaoNovoO2() { return Requisicao(kCmdCalibracao, 0, {1, 50}); }
Frame RequisicaoSelecionaLeituraCalibracao() { return Requisicao(kCmdCalibracao, 0, {0, 1}); }
Frame RequisicaoLeCalibracao() { return Requisicao(kCmdCalibracao, 1, {}); }

// HC 300, CO 1.259 and CO2 12.5 become 300, 125 and 125. One value that does not fit refuses all
// three.
std::optional<std::array<uint16_t, 3>> PalavrasCalibracao(double hc, double co, double co2) {
  const auto whc = PalavraTruncada(hc);
  const auto wco = PalavraTruncada(co * 100);
  const auto wco2 = PalavraTruncada(co2 * 10);
  if (!whc || !wco || !wco2) return std::nullopt;
  return std::array<uint16_t, 3>{*whc, *wco, *wco2};
}

Frame RequisicaoGravaCalibracao(const std::array<uint16_t, 3>& palavras) {
  return Requisicao(kCmdCalibracao, 0, {1, 1, palavras[0], palavras[1], palavras[2]});
}

TipoResposta ClassificaResposta(std::span<const uint8_t> answer, uint8_t comandoEnviado) {
  if (answer.empty() || answer[0] != comandoEnviado) return TipoResposta::Invalida;
  // A lone command byte has no flag, so it must be sorted out before byte 1 is read.
  if (answer.size() == 1) return TipoResposta::UmByte;
  switch (answer[1]) {
    case kFlagOcupado: return TipoResposta::Ocupado;
    case kFlagRecusado: return TipoResposta::Recusado;
    case kFlagReconhecido: return TipoResposta::Reconhecido;
    default: return TipoResposta::Outro;
  }
}

uint16_t Palavra(std::span<const uint8_t> frame, size_t offset) {
  // Low byte first: bytes 44 and 1 give 44 + 256 = 300.
  return static_cast<uint16_t>(frame[offset] | (frame[offset + 1] << 8));
}

bool DecodificaGases(std::span<const uint8_t> answer, LeituraGases& leitura) {
  // The last word read occupies bytes 18 and 19. Word 0, at byte 4, is skipped.
  if (answer.size() < 20) return false;
  leitura.HC = Palavra(answer, 6);
  leitura.CO = Palavra(answer, 8);
  leitura.CO2 = Palavra(answer, 10);
  leitura.O2 = Palavra(answer, 12);
  leitura.NOx = Palavra(answer, 14);
  leitura.RPM = Palavra(answer, 16);
  leitura.Temp = Palavra(answer, 18);
  return true;
}

bool DecodificaStatus(std::span<const uint8_t> answer, fumetra::domain::TStatusWord& status) {
  std::array<uint16_t, kPalavrasStatus> words;
  if (answer.size() < kInicioPalavras + 2 * words.size()) return false;
  for (size_t i = 0; i < words.size(); ++i) words[i] = Palavra(answer, kInicioPalavras + 2 * i);
  status = StatusDasPalavras(words);
  return true;
}

bool DecodificaCalibracao(std::span<const uint8_t> answer, TCalibracao& calibracao) {
  if (answer.size() < 12) return false;
  calibracao.HC = Palavra(answer, 4);
  // Undoes the scaling of PalavrasCalibracao: 125 reads back as 1.25. The divisor is a double
  // because integer division would drop the decimals.
  calibracao.CO = Palavra(answer, 6) / 100.0;
  calibracao.CO2 = Palavra(answer, 8) / 10.0;
  calibracao.HiHC = Palavra(answer, 10);
  return true;
}

bool DecodificaProcessStatus(std::span<const uint8_t> answer, bool& ocupado) {
  if (answer.size() < 6) return false;
  ocupado = Palavra(answer, 4) != 0;
  return true;
}

bool DecodificaVersao(std::span<const uint8_t> answer, std::string& versao) {
  if (answer.size() < 5) return false;
  // Only the low byte of the first word is used, so five bytes are enough.
  versao = "KTX 5163-" + fumetra::numbers::FormatInt(answer[4]);
  return true;
}

void AplicaGases(const LeituraGases& leitura, fumetra::domain::TGases& gases) {
  gases.SetHC(leitura.HC);
  gases.SetCO(leitura.CO);
  gases.SetCO2(leitura.CO2);
  gases.SetO2(leitura.O2);
  gases.SetNOx(leitura.NOx);
}

std::string TextoFrame(std::span<const uint8_t> frame) {
  std::string text;
  // A byte takes at most three digits and a space.
  text.reserve(frame.size() * 4);
  for (uint8_t b : frame) {
    text += fumetra::numbers::FormatInt(b);
    text += ' ';
  }
  return text;
}

}  // namespace fumetra::services::k7

#pragma once
// Frames of the gas-analyser bench: command byte, flag byte, word count N (16 bits), N 16-bit
// words, and a trailer holding the 16-bit sum of every byte before it; everything little-endian.
// Requests are built here; answers are classified and decoded here. Nothing in this file waits or
// touches a port.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "domain/gases.h"
#include "domain/status_word.h"
#include "k7/k7_tipos.h"

namespace fumetra::services::k7 {

using Frame = std::vector<uint8_t>;

// Command bytes.
inline constexpr uint8_t kCmdCalibra = 2;
inline constexpr uint8_t kCmdGetData = 3;
inline constexpr uint8_t kCmdGetStatus = 4;
inline constexpr uint8_t kCmdCalibracao = 5;
inline constexpr uint8_t kCmdSaidas = 8;
inline constexpr uint8_t kCmdProcessStatus = 11;
inline constexpr uint8_t kCmdVersao = 12;
inline constexpr uint8_t kCmdNumeroSerie = 13;

// Flags of an answer.
inline constexpr uint8_t kFlagReconhecido = 6;
inline constexpr uint8_t kFlagOcupado = 5;
inline constexpr uint8_t kFlagRecusado = 21;

// The shortest answer the receive step accepts: header and trailer.
inline constexpr size_t kRespostaMinima = 6;

// The 16-bit sum of the bytes.
uint16_t SomaBytes(std::span<const uint8_t> bytes);
// command, flag, word count, words, trailer.
Frame MontaFrame(uint8_t command, uint8_t flag, std::span<const uint16_t> words);

Frame RequisicaoGetData();
Frame RequisicaoGetStatus();
Frame RequisicaoGetProcessStatus();
Frame RequisicaoGetVersion();
Frame RequisicaoGetSerialNumber();
Frame RequisicaoDesligaSaidas();
Frame RequisicaoLigaSaidas(TSelBomba selecao);
Frame RequisicaoCalibra(TModoCalibracao modo);
Frame RequisicaoNovoO2();
Frame RequisicaoSelecionaLeituraCalibracao();
Frame RequisicaoLeCalibracao();
// The bottle's values as the bench takes them: HC, CO x 100 and CO2 x 10, each truncated toward
// zero; nothing when one of them does not fit a 16-bit word (negative, above 65535, not a number).
std::optional<std::array<uint16_t, 3>> PalavrasCalibracao(double hc, double co, double co2);
Frame RequisicaoGravaCalibracao(const std::array<uint16_t, 3>& palavras);

// What the flag byte of an answer to the given command says.
enum class TipoResposta {
  Invalida,    // empty, or byte 0 is another command
  UmByte,      // a lone command byte: accepted without data
  Ocupado,     // flag 5
  Recusado,    // flag 21
  Outro,       // any other flag: accepted without data
  Reconhecido  // flag 6: decode by command
};
TipoResposta ClassificaResposta(std::span<const uint8_t> answer, uint8_t comandoEnviado);

// The unsigned word at a byte offset (the caller checked the length).
uint16_t Palavra(std::span<const uint8_t> frame, size_t offset);

// Decoders of acknowledged answers; each returns false, and changes nothing, when the answer is
// shorter than the fields it reads.
struct LeituraGases {
  uint16_t HC = 0, CO = 0, CO2 = 0, O2 = 0, NOx = 0;  // raw counts, scaled by the TGases setters
  uint32_t RPM = 0;
  uint32_t Temp = 0;
};
bool DecodificaGases(std::span<const uint8_t> answer, LeituraGases& leitura);
bool DecodificaStatus(std::span<const uint8_t> answer, fumetra::domain::TStatusWord& status);
bool DecodificaCalibracao(std::span<const uint8_t> answer, TCalibracao& calibracao);
bool DecodificaProcessStatus(std::span<const uint8_t> answer, bool& ocupado);
bool DecodificaVersao(std::span<const uint8_t> answer, std::string& versao);

// Hands the raw gas counts to the TGases setters, which scale them and apply their range rules.
void AplicaGases(const LeituraGases& leitura, fumetra::domain::TGases& gases);

// Each byte in decimal followed by one space, as the log shows a request.
std::string TextoFrame(std::span<const uint8_t> frame);

}  // namespace fumetra::services::k7

/*
 * Turns slider positions into raw readings and serves them in two forms: 16-bit words in an answer
 * frame and scaled values in an opacimeter record. The constructor runs Atualiza with the initial
 * positions, so the readings are set from the start. An answer takes two steps: PreparaResposta
 * builds it from the current readings and EntregaResposta moves it out, so a slider moved in
 * between does not change it.
 */
#include "simulador/valores_simulador.h"

#include <algorithm>
#include <cmath>

#include "numbers/number_format.h"

namespace fumetra::services::simulador {
namespace {

constexpr uint8_t kCmdLeitura = 3;
constexpr uint8_t kCmdStatus = 4;
constexpr uint8_t kReconhecido = 6;
constexpr size_t kTamanhoLeitura = 20;
constexpr size_t kTamanhoStatus = 7;

size_t Indice(TIndiceSlider s) { return static_cast<size_t>(s); }

void PoePalavra(std::vector<uint8_t>& frame, size_t offset, double valor) {
  // Rounded to the nearest integer, held to 16 bits and stored low byte first: 280 is 0x0118 and
  // becomes 18 01.
  const auto palavra = static_cast<uint16_t>(std::clamp(std::lround(valor), 0L, 65535L));
  frame[offset] = static_cast<uint8_t>(palavra & 0xFF);
  frame[offset + 1] = static_cast<uint8_t>(palavra >> 8);
}

}  // namespace

const std::array<TSlider, kNumSliders>& Sliders() {
  static const std::array<TSlider, kNumSliders> sliders{{
      {"trHC", "HC: ", 6000, 98, 1, 1},
      {"trCO", "CO: ", 1600, 280, 100, 1},
      {"trCO2", "CO2: ", 999, 126, 10, 1},
      {"trO2", "O2: ", 3000, 0, 100, 1},
      {"trNOx", "NOx: ", 1000, 0, 1, 1},
      {"trRpm", "RPM: ", 700, 0, 1, 10},
      {"trTemp", "Temp: ", 130, 0, 1, 1},
      {"trOpac", "Opac: ", 1600, 280, 100, 1},
  }};
  return sliders;
}

TPosicoes PosicoesIniciais() {
  TPosicoes posicoes{};
  for (size_t i = 0; i < kNumSliders; ++i) posicoes[i] = Sliders()[i].inicial;
  return posicoes;
}

std::string TextoRotulo(TIndiceSlider slider, int posicao) {
  const TSlider& s = Sliders()[Indice(slider)];
  // CO at position 280 shows 280 × 1 / 100 = 2.8; RPM at position 70 shows 70 × 10 / 1 = 700.
  return std::string(s.rotulo) + numbers::FormatGeneral(posicao * s.fator / s.divisor);
}

TValoresSimulador::TValoresSimulador() { Atualiza(PosicoesIniciais()); }

void TValoresSimulador::Atualiza(const TPosicoes& posicoes) {
  TPosicoes p{};
  // Clamping first keeps the multiplication by 10 and the narrowing casts below in range; a
  // negative position reads as 0.
  for (size_t i = 0; i < kNumSliders; ++i) p[i] = std::clamp(posicoes[i], 0, Sliders()[i].maximo);
  vHC = p[Indice(TIndiceSlider::HC)];
  vCO = p[Indice(TIndiceSlider::CO)];
  vCO2 = p[Indice(TIndiceSlider::CO2)];
  vO2 = p[Indice(TIndiceSlider::O2)];
  vNOx = p[Indice(TIndiceSlider::NOx)];
  vOpac = p[Indice(TIndiceSlider::Opac)];
  vRpm = static_cast<uint32_t>(10 * p[Indice(TIndiceSlider::Rpm)]);
  vTemp = static_cast<uint16_t>(p[Indice(TIndiceSlider::Temp)]);
  // The maxima can only rise here. A peak request sets them to 0, so a second one before the next
  // Atualiza reads 0 even while the sliders stand high.
  vTempMax = std::max<double>(vTempMax, vTemp);
  vRpmMax = std::max<double>(vRpmMax, vRpm);
  vOpacMax = std::max(vOpacMax, vOpac);
}

void TValoresSimulador::PreparaResposta(std::span<const uint8_t> requisicao) {
  if (requisicao.empty()) {
    vResp.clear();
    return;
  }
  const uint8_t comando = requisicao[0];
  if (comando == kCmdLeitura) {
    vResp.assign(kTamanhoLeitura, 0);
    vResp[1] = kReconhecido;
    PoePalavra(vResp, 6, vHC);
    PoePalavra(vResp, 8, vCO);
    PoePalavra(vResp, 10, vCO2);
    PoePalavra(vResp, 12, vO2);
    PoePalavra(vResp, 14, vNOx);
    PoePalavra(vResp, 16, vRpm);
    PoePalavra(vResp, 18, vTemp);
  } else if (comando == kCmdStatus) {
    // No flag set: warm, no zero request, no fault.
    vResp.assign(kTamanhoStatus, 0);
  } else {
    vResp.assign(1, 0);
  }
  // Byte 0 echoes the command in all three branches, which have sized the answer to at least one
  // byte. An unknown command is answered by this echo alone.
  vResp[0] = comando;
}

fumetra::domain::TResultado TValoresSimulador::EntregaResposta(fumetra::domain::TArrayByte& resposta) {
  resposta = std::move(vResp);
  // The standard leaves the content of a moved-from vector unspecified; clearing it makes the
  // second read empty.
  vResp.clear();
  return fumetra::domain::TResultado::tErrNone;
}

void TValoresSimulador::PreencheOpacimetro(fumetra::domain::TMedicoesOpa& medicao, bool pico) {
  if (pico) {
    medicao.RotacaoPico = vRpmMax;
    medicao.Temperatura_Motor = vTempMax;
    // Opacity is held in hundredths: a maximum of 280 is reported as 2.8.
    medicao.Opacidade_InstPico = vOpacMax / 100;
    vRpmMax = 0;
    vTempMax = 0;
    vOpacMax = 0;
  } else {
    medicao.Rotacao = vRpm;
    medicao.Temperatura_Motor = vTemp;
    medicao.Opacidade_Inst = vOpac / 100;
  }
}

}  // namespace fumetra::services::simulador

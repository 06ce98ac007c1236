#pragma once
// The records that make up the limits of one official reading. Real = double, Cardinal =
// uint32_t, Word = uint16_t, Integer = int32_t, as the limits files store them.
#include <cstdint>
#include <string>
#include <vector>

#include "records/framework_enumerations.h"

namespace fumetra::normframework {

// Measurement settings of one speed.
struct TEnsaio {
  int32_t Tempo = 0;         // ms, measuring time
  uint32_t Tentativas = 0;   // attempts
  int32_t DelayMedicao = 0;  // ms: a passing measurement ends once this time has passed
  int32_t Media = 0;         // ms, moving-average window; 0 = no average
};

struct TPassosLimpesaDiesel {
  TTipoRotacao Rotacao = TTipoRotacao::rNil;
  int32_t Tempo = 0;  // ms
  std::string Msg;    // message key
};

struct TLimpesaDiesel {
  std::vector<TPassosLimpesaDiesel> Passos;
};

// The opacity cycle.
struct TEnsaioOpacidade {
  int32_t TempoMedicao = 0;  // ms
  uint16_t QtdMedicoesMax = 0;
  uint16_t QtdMedicoesMin = 0;
  uint16_t Media = 0;
  uint16_t Descarte = 0;
  double VariacaoMax = 0;
  uint16_t TentativasRpmMedicao = 0;
  uint16_t TentativasChegadasRC = 0;
  uint16_t TentativasValidacaoRC = 0;
  TOpacBy OpacBy = TOpacBy::opacMedia;
  int32_t QtdPassosLimpesa = 0;
  TLimpesaDiesel Limpesa;
};

// Gas limits at one speed; 0 means that the limit is not applied.
struct TTabelaLimite {
  double COcMax = 0;
  double HCcMax = 0;
  double HCMax = 0;
  double COMax = 0;
  double O2Max = 0;
  double CO2Min = 0;
  double DilMin = 0;
  double DilMax = 0;
  double NOxMin = 0;
  double NOxMax = 0;
  double LambdaMin = 0;
  double LambdaMax = 0;
  bool operator==(const TTabelaLimite&) const = default;
};

struct TDiluicao {
  double DiluicaoMin = 0;
  double DiluicaoMax = 0;  // never read from the files: stays 0
  double FatorMax = 0;
  uint16_t Tentativas = 0;  // dilution retries
};

struct TRecalcParam {
  bool Enabled = false;
  std::string Formula;
};

struct TRecalcular {
  bool Enabled = false;
  TRecalcParam O2;
};

// Pre-test steps that the category switches on. The misspelt name is the files' own.
struct TPreTeste {
  bool TipoRegrigeracao = false;
  bool VerificaInspVisual = false;
  bool RealizaPurga = false;
  bool PurgaOpcional = false;
  bool DescontaminaHC = false;
  bool VerificaEstabilizacaoML = false;
  bool VerificaEstabilizacaoCorte = false;
  bool AguardaTemperatura = false;
  bool VerificaFumacaPreta = false;
};

struct TFumacaPreta {
  std::string Msg;             // message key
  std::string MsgConfirmacao;  // message key
  bool SolicitaEscapamento = false;
  TTipoRotacao AguardaEmRotacao = TTipoRotacao::rNil;
  uint32_t AguardaTempo = 0;  // ms
};

struct TTeste {
  bool DescontaminacaoCarter = false;
  bool EnsaioMA = false;
  bool EnsaioML = false;
};

struct TTemperatura {
  std::string MsgInicial;
  uint32_t TempAr = 0;      // degrees Celsius
  uint32_t TempOutros = 0;  // degrees Celsius
  uint32_t TempMin = 0;     // degrees Celsius, by the vehicle's cooling
  bool ForceTempoMin = false;
  int32_t MantemMLNoFinal = 0;  // ms
  uint32_t AguardaTempoMinCCat = 0;
  uint32_t AguardaTempoMinSCat = 0;
  uint32_t AguardaTempoMaxCCat = 0;
  uint32_t AguardaTempoMaxSCat = 0;
  TTipoRotacao TipoRotacaoAguardaCCat = TTipoRotacao::rNil;
  TTipoRotacao TipoRotacaoAguardaSCat = TTipoRotacao::rNil;
  // The oldest generation's waits, the same whatever the catalyst: ms, ms, speed.
  uint32_t AguardaTempoMin = 0;
  uint32_t AguardaTempoMax = 0;
  TTipoRotacao TipoRotacaoAguarda = TTipoRotacao::rNil;
};

}  // namespace fumetra::normframework

#pragma once
// Why the limits of an official test cannot be used. An official test is never judged against a
// broken installation: a limits file the test needs that is missing, unreadable, without any section
// or without the table section its search starts at, a value the test reads as a number that is
// not one, or an engine-speed window the test holds that no engine can, end the test with a message
// before its first step (its checklists, purge and decontaminations), and nothing is saved. So does
// an opacity limit of the vehicle that is not above 0, which would fail any smoke at all.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "records/framework_enumerations.h"

namespace fumetra::normframework {

enum class TMotivoFalhaLimites {
  ArquivoAusente,
  ArquivoIlegivel,
  GeralSemSecao,       // a general file without any section (garbage, empty)
  SemSecaoLimite,      // a table file whose search finds no section to examine (no Limite1)
  ValorNaoNumerico,    // Detalhe: "[section] key=value"
  FaixaInatingivel,    // Rotacao, Min, Max; Arquivo: the file the window comes from, empty for typed speeds
  OpacidadeSemLimite,  // the vehicle's opacity limit is not above 0; Detalhe: the limit as read
};

struct TFalhaLimites {
  TMotivoFalhaLimites Motivo = TMotivoFalhaLimites::ArquivoAusente;
  std::string Arquivo;  // native path of the file, when the fault is in one
  std::string Detalhe;
  TTipoRotacao Rotacao = TTipoRotacao::rNil;
  uint32_t Min = 0;
  uint32_t Max = 0;
  bool operator==(const TFalhaLimites&) const = default;
  // The same fault, found in that file.
  TFalhaLimites ComArquivo(std::string arquivo) const {
    TFalhaLimites falha = *this;
    falha.Arquivo = std::move(arquivo);
    return falha;
  }
};

// A window an engine can be held in: an upper bound that is set, and not below the lower one.
inline bool JanelaAtingivel(uint32_t min, uint32_t max) { return max != 0 && min <= max; }

// The fault of a window no engine can hold, at the speed rotacao.
inline TFalhaLimites FalhaJanela(TTipoRotacao rotacao, uint32_t min, uint32_t max) {
  TFalhaLimites falha;
  falha.Motivo = TMotivoFalhaLimites::FaixaInatingivel;
  falha.Rotacao = rotacao;
  falha.Min = min;
  falha.Max = max;
  return falha;
}

// Thrown where the fault is found; the test's frame shows it and ends the test with 5.
class ELimitesInvalidos : public std::runtime_error {
 public:
  explicit ELimitesInvalidos(TFalhaLimites falha)
      : std::runtime_error(falha.Arquivo + " " + falha.Detalhe), falha_(std::move(falha)) {}
  const TFalhaLimites& Falha() const { return falha_; }

 private:
  TFalhaLimites falha_;
};

}  // namespace fumetra::normframework

#pragma once
// Why the limits of an official test cannot be used. An official test is never judged against a
// broken installation: a limits file the test needs that is missing, unreadable or without any
// table section, a value that is not a number, or an engine-speed window no engine can hold end
// the test with a message before anything is measured (or, for a window, before the phase that
// would wait in it), and nothing is saved.
#include <stdexcept>
#include <string>
#include <utility>

namespace fumetra::normframework {

enum class TMotivoFalhaLimites {
  ArquivoAusente,
  ArquivoIlegivel,
  SemSecaoLimite,      // a table file whose search finds no section to examine (no Limite1)
  ValorNaoNumerico,    // Detalhe: "[section] key=value"
  FaixaInatingivel,    // Detalhe: the speed and its bounds; Arquivo empty
};

struct TFalhaLimites {
  TMotivoFalhaLimites Motivo = TMotivoFalhaLimites::ArquivoAusente;
  std::string Arquivo;  // native path of the file, when the fault is in one
  std::string Detalhe;
  bool operator==(const TFalhaLimites&) const = default;
};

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

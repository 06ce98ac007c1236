#include "formulas/expressoes.h"

#include <charconv>
#include <cmath>

namespace fumetra::services {
namespace {

// Nested parentheses and unary signs deeper than this end the evaluation with 0 for the factor,
// so that no text, however long, can exhaust the stack.
constexpr int kProfundidadeMaximaFormula = 200;

class Avaliador {
 public:
  explicit Avaliador(std::string_view texto) : texto_(texto) {}

  double Avalia() { return Expressao(); }

 private:
  static constexpr char kFim = '\t';

  void Proximo() {
    do {
      if (posicao_ >= texto_.size()) {
        atual_ = kFim;
        return;
      }
      atual_ = texto_[posicao_++];
    } while (atual_ == ' ');
  }

  // Past the end, so that every rule stops here.
  void Encerra() {
    posicao_ = texto_.size();
    atual_ = kFim;
  }

  static bool Digito(char c) { return c >= '0' && c <= '9'; }

  double Numero() {
    const size_t inicio = posicao_ - 1;
    size_t fim = posicao_;
    while (fim < texto_.size() && (Digito(texto_[fim]) || texto_[fim] == '.')) ++fim;
    posicao_ = fim;
    double valor = 0;
    // from_chars stops at a second point and converts what comes before it; a number too large
    // for a real cannot be read and counts as 0.
    const auto [ptr, erro] =
        std::from_chars(texto_.data() + inicio, texto_.data() + fim, valor, std::chars_format::fixed);
    (void)ptr;
    if (erro != std::errc() || !std::isfinite(valor)) valor = 0;
    Proximo();
    return valor;
  }

  double Fator() {
    Proximo();
    if (++profundidade_ > kProfundidadeMaximaFormula) {
      Encerra();
      --profundidade_;
      return 0;
    }
    double valor = 0;
    if (Digito(atual_)) {
      valor = Numero();
    } else if (atual_ == '(') {
      valor = Expressao();
      Proximo();  // whatever follows the inner expression is taken as its closing parenthesis
    } else if (atual_ == '+') {
      valor = Fator();
    } else if (atual_ == '-') {
      valor = -Fator();
    }
    --profundidade_;
    return valor;
  }

  double Termo() {
    double valor = Fator();
    while (atual_ == '*' || atual_ == '/') {
      if (atual_ == '*') {
        valor *= Fator();
      } else {
        const double divisor = Fator();
        valor = divisor == 0 ? 0 : valor / divisor;
      }
    }
    return valor;
  }

  double Expressao() {
    double valor = Termo();
    while (atual_ == '+' || atual_ == '-') {
      if (atual_ == '+') {
        valor += Termo();
      } else {
        valor -= Termo();
      }
    }
    return valor;
  }

  std::string_view texto_;
  size_t posicao_ = 0;
  char atual_ = kFim;
  int profundidade_ = 0;
};

void DoisDigitos(std::string& texto, uint32_t valor) {
  if (valor < 10) texto += '0';
  texto += std::to_string(valor);
}

}  // namespace

double CalculaExpressao(std::string_view texto) {
  const double valor = Avaliador(texto).Avalia();
  // Products of huge numbers overflow; a value that is not a number cannot be shown.
  return std::isfinite(valor) ? valor : 0;
}

std::string SegundosToHora(uint32_t segundos) {
  std::string texto;
  DoisDigitos(texto, segundos / 3600);
  texto += ':';
  DoisDigitos(texto, (segundos % 3600) / 60);
  texto += ':';
  DoisDigitos(texto, segundos % 60);
  return texto;
}

}  // namespace fumetra::services

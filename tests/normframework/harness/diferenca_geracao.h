#pragma once
// One traced difference between the newest framework generation and an older one: the same case
// run in-process on the virtual clock under the newest generation and under the older one, and
// what each shows. A table of these is the test of the generations' differences.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ensaio_em_processo.h"
#include "limites_exemplo.h"

namespace fumetra::testing {

struct TDiferenca {
  const char* Nome;
  // Puts the older generation over the next runs (ensaio.Geracao<TGeracaoX>()).
  void (*Geracao)(TEnsaioEmProcesso& ensaio);
  // The case's files and configuration, over the car limits of limites_exemplo.h.
  std::function<void(TEnsaioEmProcesso& ensaio)> Prepara;
  // Scenario statements after the default answers.
  std::string Cenario;
  // Runs the case on the engine and tells what it shows (the records are released after it).
  std::function<std::string(TNormaEnsaio& norma)> Caso;
  std::string Atual;   // what the newest generation shows
  std::string Antiga;  // what the older generation shows
  // What the host saw, added after the case's own text: IniciaTeste's code and the transcript.
  std::function<std::string(TEnsaioEmProcesso& ensaio, domain::TResultado codigo)> Visto = {};
};

// The gases of a reading (after its speed): a car's exhaust with a high CO, and a clean one.
inline constexpr const char* kCOAlto = " temp=90 hc=40 co=2,5 co2=13 o2=0,3\n";
inline constexpr const char* kLimpo = " temp=90 hc=10 co=0,2 co2=14,5 o2=0,3\n";

template <template <class> class TGeracao>
void Com(TEnsaioEmProcesso& ensaio) {
  ensaio.Geracao<TGeracao>();
}

// Preparations of a case: the car limits with the general file's changes ("Section.Key=value") and
// a table section with these keys; a diesel vehicle on the opacimeter with typed speeds (idle 700
// to 900 rpm, cut-off 3000 rpm, opacity limit 2.5) and this Limites_Geral.ini; the vehicle answers
// file as given.
std::function<void(TEnsaioEmProcesso&)> Carro(std::vector<std::string> geral, std::vector<std::string> tabela = {});
std::function<void(TEnsaioEmProcesso&)> Diesel(const std::string& geral);
std::function<void(TEnsaioEmProcesso&)> Respostas(const std::string& selVeic);

// The text with the operator texts of the given message keys written as "<key>".
std::string ComChaves(const normframework::TNormativa& norma, std::string texto,
                      const std::vector<std::string>& chaves);

// What the case shows under the newest generation (antiga false) or the older one.
std::string Mostra(const TDiferenca& diferenca, bool antiga);

// For the test names of a parameterised table.
inline void PrintTo(const TDiferenca& d, std::ostream* os) { *os << d.Nome; }

// A table of differences: each row is one test, named by the row, that checks both generations.
class TTabelaDiferencas : public ::testing::TestWithParam<TDiferenca> {
 protected:
  void Confere() const;
};
std::string NomeDaLinha(const ::testing::TestParamInfo<TDiferenca>& info);

}  // namespace fumetra::testing

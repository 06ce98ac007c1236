#pragma once
// Stored tests of every sample regulation, written as each framework generation's plug-in writes
// them (the fields, which of them get values, the report-template folder it names), with values
// that tell one field from another on the sheet, an owner's name of 120 characters and a comment
// of five lines.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace fumetra::testing {

enum class TTipoAmostra { CarroOficial, MotoOficial, DieselOficial, GasesContinuo, OpacidadeContinuo,
                          GasesSimples, OpacidadeSimples };

struct TAmostra {
  std::string nome;       // names the test case and its PDF
  std::string norma;      // the regulation folder under data/Normas
  std::string categoria;  // the report-template folder below the regulation ("Carro", "Carro\\modelo_rel_no_dil")
  TTipoAmostra tipo;
  bool geracaoNova;       // the newest generation stores lambda and the table's range limits
  bool comentarioLongo = false;  // a comment that goes on over the next pages
};

// Test names show the sample's name.
void PrintTo(const TAmostra& amostra, std::ostream* saida);

// The stored tests the report is checked on: each regulation's car (two exhausts) and motorcycle,
// its diesel test where it has one, its continuous tests, and the two simple tests; and a car whose
// comment is longer than a page.
std::vector<TAmostra> Amostras();

// What the test stored and the sheet must show.
struct TTesteGravado {
  std::string pasta;                 // the test's result folder (stored path)
  int64_t cod = 0;
  std::vector<std::string> valores;  // values as the sheet prints them, each a word of its own
  std::vector<std::string> textos;   // longer texts, each whole (it may wrap over lines)
  bool oficial = false;
};

inline const std::string kProprietarioLongo =
    "Maria Aparecida dos Santos Figueiredo de Albuquerque Cavalcanti Nogueira Bittencourt e "
    "Vasconcellos Junqueira Prado Lima";
inline const std::vector<std::string> kComentario = {
    "Primeira linha do comentário do inspetor", "Segunda linha: escapamento com ruído",
    "Terceira linha: sonda inserida a 30 cm", "Quarta linha: cliente avisado do resultado",
    "Quinta linha: retorno em 30 dias"};

// Writes the sample's test into the installation's result store and index with code `cod`.
TTesteGravado GravaAmostra(const std::string& instalacao, const TAmostra& amostra, int64_t cod);

}  // namespace fumetra::testing

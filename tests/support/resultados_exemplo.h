#pragma once
// A small result store for tests that read it: index records and the files of a test's folder,
// built from the installation's empty templates and stamped with their integrity codes like the
// plug-ins write them.
#include <cstdint>
#include <string>
#include <vector>

namespace fumetra::testing {

struct TesteExemplo {
  int64_t cod = 1;
  std::string placa = "ABC1234";
  std::string proprietario = "Ana";
  std::string resultado = "Aprovado";
  std::string data = "05/03/2016 14:07:09";
  std::string teste = "Teste K7";
};

// Writes indice.xml of the native results folder with these records only (no folders, no codes).
void GravaIndiceExemplo(const std::string& dirResultados, const std::vector<TesteExemplo>& testes);

// Writes indice.xml with these records and, for each, its folder with geral.xml, leituras.xml
// (two readings) and info.xml, every first record stamped with its integrity code. A layout (the
// template folder, relative to the installation) lets their reports be shown.
void GravaResultadosExemplo(const std::string& dirResultados, const std::vector<TesteExemplo>& testes,
                            const std::string& layout = {});

// The native folder of a test written by GravaResultadosExemplo.
std::string PastaExemplo(const std::string& dirResultados, const TesteExemplo& teste);

}  // namespace fumetra::testing

/*
 * Turns the numbered sections into a fuel list in ascending code order. LerArquivoCombustiveis
 * loads the file and passes the document to LerCombustiveis, which does the work in memory.
 * Priorities are stored but not applied: ordering the list takes a separate call to Ordena.
 */
#include "config/combustiveis_ini.h"

#include <limits>

#include "config/ini_values.h"
#include "ini/ini_file.h"

namespace fumetra::config {

TCombustiveis LerCombustiveis(const ini::IniDocument& arquivo, std::string_view siglaIdioma) {
  TCombustiveis combustiveis;
  const std::string chaveDescricao = "Descricao" + std::string(siglaIdioma);
  // The counter is wider than the code it becomes: a 16-bit one would wrap from 65535 to 0 and
  // never fail the test.
  for (uint32_t codigo = 1; codigo <= std::numeric_limits<uint16_t>::max(); ++codigo) {
    const std::string section = std::to_string(codigo);
    const auto descricao = arquivo.Value(section, chaveDescricao);
    // A gap ends the list: with sections 1, 2 and 4, only fuels 1 and 2 are loaded.
    if (!descricao || descricao->empty()) break;
    TCombustivel c;
    c.Codigo = static_cast<uint16_t>(codigo);
    c.Descricao = *descricao;
    c.OCV = LerReal(arquivo, section, "OCV", 0);
    c.HCV = LerReal(arquivo, section, "HCV", 0);
    c.AF_Ideal = LerReal(arquivo, section, "AF_Ideal", 0);
    c.CFator = LerReal(arquivo, section, "CFator", 0);
    c.DivisorDil = LerReal(arquivo, section, "DivisorDil", 15.0);
    c.FatorLambda = LerReal(arquivo, section, "FatorLambda", 1.0);
    // Kept as a 16-bit word, as every plug-in generation keeps it.
    c.Prioridade = static_cast<uint16_t>(LerInteiro(arquivo, section, "Prioridade", 99));
    combustiveis.Add(std::move(c));
  }
  return combustiveis;
}

TCombustiveis LerArquivoCombustiveis(const std::string& caminho, std::string_view siglaIdioma) {
  return LerCombustiveis(ini::IniFile(caminho).ReadDocument(), siglaIdioma);
}

}  // namespace fumetra::config

/*
 * Maps the workshop record to four keys of one section, reading and writing through
 * TConfGeral::Arquivo with a stored path. Nothing is kept between calls, and both functions must
 * use the same key names.
 */
#include "config/dados_oficina_ini.h"

#include "config/conf_geral.h"
#include "config/ini_values.h"

namespace fumetra::config {
namespace {

constexpr std::string_view kSecaoOficina = "Oficina";
constexpr std::string_view kLogotipoPadrao = "oficina.bmp";

}  // namespace

domain::TDadosOficina LerDadosOficina(std::string_view iniEmpresa) {
  const ini::IniDocument doc = TConfGeral::Arquivo(iniEmpresa).ReadDocument();
  domain::TDadosOficina dados;
  dados.Nome = LerTexto(doc, kSecaoOficina, "Nome", "");
  dados.Endereco = LerTexto(doc, kSecaoOficina, "Endereco", "");
  dados.Informacoes = LerTexto(doc, kSecaoOficina, "Outros", "");
  dados.Logotipo = LerTexto(doc, kSecaoOficina, "Logotipo", "");
  // The lookup's default covers only a missing key, so this test is what also catches an empty
  // one. Storing the record afterwards writes the default name into the file.
  if (dados.Logotipo.empty()) dados.Logotipo = kLogotipoPadrao;
  return dados;
}

bool GravaDadosOficina(std::string_view iniEmpresa, const domain::TDadosOficina& dados) {
  return TConfGeral::Arquivo(iniEmpresa)
      .WriteStrings(kSecaoOficina, {{"Nome", dados.Nome},
                                    {"Endereco", dados.Endereco},
                                    {"Outros", dados.Informacoes},
                                    {"Logotipo", dados.Logotipo}});
}

}  // namespace fumetra::config

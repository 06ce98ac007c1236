/*
 * Builds regulation records from the Geral.ini of each regulation folder. LerNormas walks the
 * listed folders, keeps those that TemGeralIni accepts, and passes each to LerNorma, which reads
 * the file once and fills the record through the Ler helpers with a default for each key. Paths
 * placed in the record keep the stored backslash form; only the path used to test or open the file
 * goes through Resolve.
 */
#include "config/norma_reader.h"

#include "config/ini_values.h"
#include "fs/file_io.h"
#include "ini/ini_file.h"
#include "paths/listings.h"
#include "paths/path_resolver.h"
#include "text/case_fold.h"

namespace fumetra::config {
namespace {

using domain::TAcaoInspecao;
using domain::TInspecaoVisual;

constexpr std::string_view kGeralIni = "\\Geral\\Geral.ini";

TInspecaoVisual LerInspecao(const ini::IniDocument& doc, std::string_view section, TAcaoInspecao padrao) {
  TInspecaoVisual inspecao;
  inspecao.Exibir = LerBooleano(doc, section, "Exibir", true);
  // The default is also what an absent key is read as, so both cases end in padrao: Acao=1 selects
  // the enumerator of value 1, while Acao=7 gives padrao.
  const int32_t acao = LerInteiro(doc, section, "Acao", static_cast<int32_t>(padrao));
  // A value outside the enumeration keeps the checklist's default action.
  inspecao.Acao = (acao == 0 || acao == 1) ? static_cast<TAcaoInspecao>(acao) : padrao;
  return inspecao;
}

}  // namespace

std::string DiretorioRelativoDe(std::string_view instalacao, std::string_view diretorio) {
  // The size test keeps the prefix comparison from matching a shorter folder. With "C:\F" and
  // "c:\f\data\Normas\X" the result is "\data\Normas\X", leading backslash included.
  if (!instalacao.empty() && diretorio.size() >= instalacao.size() &&
      text::EqualsIgnoreCase(diretorio.substr(0, instalacao.size()), instalacao)) {
    return std::string(diretorio.substr(instalacao.size()));
  }
  return std::string(diretorio);
}

bool TemGeralIni(std::string_view diretorio) {
  return fs::FileExists(paths::Resolve(std::string(diretorio) + std::string(kGeralIni)));
}

domain::TNorma LerNorma(std::string_view instalacao, std::string_view diretorio, std::string_view siglaIdioma) {
  const ini::IniDocument doc = ini::IniFile(paths::Resolve(std::string(diretorio) + std::string(kGeralIni))).ReadDocument();
  const std::string pasta(diretorio);
  domain::TNorma norma;
  norma.Diretorio = pasta;
  norma.DiretorioRelativo = DiretorioRelativoDe(instalacao, pasta);
  // The language code is part of the key: "PT" reads DescricaoPT.
  norma.Descricao = LerTexto(doc, "Geral", "Descricao" + std::string(siglaIdioma), "");
  norma.Extra = LerTexto(doc, "Geral", "Extra", "");
  norma.Versao = LerTexto(doc, "Geral", "Versao", "");
  norma.Pais = LerTexto(doc, "Geral", "Pais", "");
  norma.eqK7 = LerBooleano(doc, "Geral", "Gases", false);
  norma.eqOpacimetro = LerBooleano(doc, "Geral", "Opacidade", false);
  // The library is located under the installation, while the table below belongs to the
  // regulation's own folder.
  norma.Dll = std::string(instalacao) + "\\library\\" + LerTexto(doc, "Geral", "Dll", "");
  norma.Tabela = pasta + "\\" + LerTexto(doc, "Geral", "Tabela", "");
  norma.XmlConfig = LerTexto(doc, "Geral", "XmlConfig", "");
  norma.PreInsp = LerInspecao(doc, "PreInsp", TAcaoInspecao::insRejeitar);
  norma.Insp = LerInspecao(doc, "Inspecao", TAcaoInspecao::insReprovar);
  norma.Parametros[1] = pasta + "\\Geral\\ParamsK7.ini";
  norma.Parametros[2] = pasta + "\\Geral\\ParamsOpa.ini";
  norma.NodesConf = doc.RawLines("NodesConf");
  return norma;
}

domain::TArrayNormas LerNormas(std::string_view instalacao, std::string_view dirNormas, std::string_view siglaIdioma) {
  domain::TArrayNormas normas;
  for (const std::string& pasta : paths::ListaDiretorios(dirNormas)) {
    if (TemGeralIni(pasta)) normas.push_back(LerNorma(instalacao, pasta, siglaIdioma));
  }
  return normas;
}

}  // namespace fumetra::config

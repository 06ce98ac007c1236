/*
 * Reads and writes the INI list of parameter panels and decides which of them a kind of test
 * shows. CaminhoArquivoParams picks the stored path for an instrument, LeArquivoParams turns such
 * a file into records in section order, and ExibeNoTeste filters a record by test type.
 * GravaVisibilidadeParams writes names and visibility back under the same section numbering, so
 * both directions depend on Secao and on the count in [geral].
 */
#include "panels/arquivo_params.h"

#include <algorithm>

#include "config/ini_values.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"

namespace fumetra::services {
namespace {

using config::LerBooleano;
using config::LerInteiro;
using config::LerTexto;

constexpr int32_t kMaximoParams = 65535;

std::string Secao(size_t i) { return "Param" + std::to_string(i); }

}  // namespace

std::vector<TDefParam> LeArquivoParams(const std::string& caminho, std::string_view siglaIdioma) {
  std::vector<TDefParam> params;
  if (caminho.empty()) return params;
  const ini::IniDocument doc = ini::IniFile(paths::Resolve(caminho)).ReadDocument();
  // Clamping comes before the cast to size_t, which would turn a negative count into a huge one:
  // -3 gives 0 and 70000 gives 65535.
  const int32_t qtd = std::clamp(LerInteiro(doc, "geral", "qtd", 0), 0, kMaximoParams);
  params.reserve(static_cast<size_t>(qtd));
  std::string nome;
  const std::string chaveDescricao = "Descricao" + std::string(siglaIdioma);
  for (size_t i = 1; i <= static_cast<size_t>(qtd); ++i) {
    const std::string secao = Secao(i);
    TDefParam param;
    // nome lives outside the loop and serves as its own default: with Nome=CO in [Param1] and none
    // in [Param2], both panels are called CO.
    nome = LerTexto(doc, secao, "Nome", nome);
    param.Nome = nome;
    param.Oficial = LerBooleano(doc, secao, "Oficial", false);
    param.Completo = LerBooleano(doc, secao, "Completo", false);
    param.Simples = LerBooleano(doc, secao, "Simples", false);
    param.Grafico = LerBooleano(doc, secao, "Grafico", false);
    param.Visible = LerBooleano(doc, secao, "Visible", true);
    param.Descricao = LerTexto(doc, secao, chaveDescricao, "");
    param.Formato = LerTexto(doc, secao, "Formato", "");
    param.Formula = LerTexto(doc, secao, "Formula", "");
    params.push_back(std::move(param));
  }
  return params;
}

bool ExibeNoTeste(const TDefParam& param, domain::TTipoTeste tipo) {
  switch (tipo) {
    case domain::TTipoTeste::Continuo:
      return param.Visible && param.Completo;
    case domain::TTipoTeste::Oficial:
      return param.Oficial;
    case domain::TTipoTeste::Simples:
      return param.Visible && param.Simples;
  }
  return false;
}

bool GravaVisibilidadeParams(const std::string& caminho, const std::vector<std::pair<std::string, bool>>& paineis) {
  if (caminho.empty()) return false;
  return ini::IniFile(paths::Resolve(caminho)).Edit([&](ini::IniDocument& doc) {
    // Sections beyond the new count are not removed here; LeArquivoParams stops at qtd and so
    // ignores them.
    doc.SetValue("geral", "qtd", std::to_string(paineis.size()));
    for (size_t i = 0; i < paineis.size(); ++i) {
      const std::string secao = Secao(i + 1);
      doc.SetValue(secao, "Nome", paineis[i].first);
      doc.SetValue(secao, "Visible", paineis[i].second ? "1" : "0");
    }
    return true;
  });
}

std::string CaminhoArquivoParams(const domain::TNorma& norma, domain::TEquipamento equipamento) {
  // The enum's numeric value is the index, so the order of Parametros has to follow TEquipamento.
  const auto indice = static_cast<size_t>(equipamento);
  return indice < norma.Parametros.size() ? norma.Parametros[indice] : std::string();
}

}  // namespace fumetra::services

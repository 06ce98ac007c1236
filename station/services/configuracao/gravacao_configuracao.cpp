#include "configuracao/gravacao_configuracao.h"

#include "config/dados_oficina_ini.h"
#include "configuracao/decisoes_configuracao.h"
#include "fs/folder_ops.h"
#include "paths/path_resolver.h"
#include "text/text_replacers.h"

namespace fumetra::services::configuracao {

namespace {

// A regulation other than the current one is stored first; only then do the previous one's vehicle
// answers go, so a failed store leaves the current regulation with its answers (and in memory as
// the file still names it). An answers file that cannot be removed is reported. False when the
// regulation could not be stored.
bool GravaNorma(config::TConfGeral& conf, const domain::TNorma& escolhida, TResultadoGravacao& resultado) {
  domain::TNorma& atual = conf.Regional().NormaAtual;
  if (escolhida.Diretorio == atual.Diretorio) return true;
  const domain::TNorma anterior = atual;
  atual = escolhida;
  if (!conf.SaveNorma()) {
    atual = anterior;
    return false;
  }
  resultado.normaAlterada = true;
  const std::string selVeic = paths::Resolve(conf.IniSelVeic());
  if (!fs::RemoveFile(selVeic)) resultado.naoRemovidos.push_back(selVeic);
  return true;
}

}  // namespace

TResultadoGravacao GravaConfiguracao(config::TConfGeral& conf, const TEscolhasConfig& escolhas) {
  TResultadoGravacao resultado;
  const auto falha = [&](const std::string& arquivo) {
    if (resultado.falhas.empty() || resultado.falhas.back() != arquivo) resultado.falhas.push_back(arquivo);
  };

  if (!conf.SetIdioma(escolhas.idioma)) falha(conf.IniConfOpcoes());

  const bool normaEscolhida = escolhas.indiceNorma >= 0 && escolhas.indiceNorma < conf.NormasCount();
  if (normaEscolhida && !GravaNorma(conf, conf.Normas()[escolhas.indiceNorma], resultado)) falha(conf.IniConfOpcoes());

  domain::TDadosOficina oficina = config::LerDadosOficina(conf.IniEmpresa());
  oficina.Nome = TrocaQuebraPorEspaco(escolhas.oficinaNome);
  oficina.Endereco = TrocaQuebraPorEspaco(escolhas.oficinaEndereco);
  oficina.Informacoes = TrocaQuebraPorEspaco(escolhas.oficinaOutros);
  if (escolhas.logotipo) oficina.Logotipo = *escolhas.logotipo;
  if (!config::GravaDadosOficina(conf.IniEmpresa(), oficina)) falha(conf.IniEmpresa());

  if (conf.Equipamento() != domain::TEquipamento::eqNil && !conf.SetDadosEquip(escolhas.dadosEquip)) falha(conf.IniEmpresa());

  conf.ReadConf();
  if (normaEscolhida) resultado.nodes = NodesDaNorma(conf.Regional().NormaAtual.NodesConf);
  return resultado;
}

}  // namespace fumetra::services::configuracao

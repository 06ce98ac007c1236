#include "paths/path_resolver.h"
#include "results/arquivo_resultado.h"
#include "results/registros_teste.h"
#include "system/user_names.h"

namespace fumetra::normframework {
namespace {

constexpr std::string_view kFimItem = "<br>";

void Item(std::string& bloco, std::string_view rotulo, std::string_view valor) {
  bloco.append(rotulo).append(valor).append(kFimItem);
}

std::string Diagnostico(const TesteEmGravacao& teste) {
  config::TConfGeral& conf = teste.conf;
  std::string bloco;
  Item(bloco, "DirInstall: ", conf.DirInstalacao());
  Item(bloco, "Equip: ", conf.NomeEquipamento());
  Item(bloco, "SO: ", conf.VersaoWindows());
  Item(bloco, "USER: ", system::GetNomeUsuario());
  Item(bloco, "NAME_PC: ", system::GetNomeComputador());
  if (teste.forma.LinhaDllEDiagnostico) {
    Item(bloco, "Dll: ", paths::FileName(conf.Regional().NormaAtual.Dll) + " / " + teste.versaoDll);
    if (!teste.valorCampoAddDebug.empty()) Item(bloco, "", teste.valorCampoAddDebug);
  }
  for (size_t i = 0; teste.forma.LinhaPurgaCancelada && i < teste.leituras.size(); ++i) {
    if (teste.leituras[i]->FPurgaCancelada) Item(bloco, "Purga Cancelada na Leitura: ", std::to_string(i + 1));
  }
  return bloco;
}

}  // namespace

void SalvaInfo(const std::string& arquivo, TesteEmGravacao& teste, uint32_t codigo) {
  ArquivoResultado f(arquivo);
  const size_t r = f.NovoRegistro(codigo);
  f.Texto(r, "softversion", teste.conf.VersaoSoftware());
  f.Texto(r, "alimentacao", teste.selVeic.SisAlimentacao());
  f.Texto(r, "info", teste.geral.Informacoes + teste.geral.AutoErrosRpm);
  f.Texto(r, "extra", Diagnostico(teste));
  f.GravaComCK(codigo);
}

}  // namespace fumetra::normframework

/*
 * Writes the info record, whose extra field gathers support details as one text of lines ended by
 * "<br>". Item adds each line; BlocoExtra joins the station's lines, the module's version, an
 * optional debug value and the cancelled purges, in that order, and SalvaInfo stores the result.
 */
#include "paths/path_resolver.h"
#include "results/arquivo_resultado.h"
#include "results/escrita_resultados.h"
#include "results/registros_teste.h"
#include "system/user_names.h"

namespace fumetra::normframework {
namespace {

constexpr std::string_view kFimItem = "<br>";

// The label brings its own colon and space, and the ending follows the last item too, so blocks
// can be joined without a separator.
void Item(std::string& bloco, std::string_view rotulo, std::string_view valor) {
  bloco.append(rotulo).append(valor).append(kFimItem);
}

}  // namespace

std::string BlocoExtraDaEstacao(const TesteEmGravacao& teste) {
  config::TConfGeral& conf = teste.conf;
  std::string bloco;
  Item(bloco, "DirInstall: ", conf.DirInstalacao());
  Item(bloco, "Equip: ", conf.NomeEquipamento());
  Item(bloco, "SO: ", conf.VersaoWindows());
  Item(bloco, "USER: ", system::GetNomeUsuario());
  Item(bloco, "NAME_PC: ", system::GetNomeComputador());
  return bloco;
}

std::string LinhasPurgaCancelada(const TesteEmGravacao& teste) {
  std::string linhas;
  for (size_t i = 0; i < teste.leituras.size(); ++i) {
    // Readings are numbered from 1 for the operator: purges cancelled at indexes 0 and 2 give
    // lines ending in 1 and 3. With none cancelled the text is empty.
    if (teste.leituras[i]->FPurgaCancelada) Item(linhas, "Purga Cancelada na Leitura: ", std::to_string(i + 1));
  }
  return linhas;
}

std::string TEscritaResultados::BlocoExtra(const TesteEmGravacao& teste) const {
  std::string bloco = BlocoExtraDaEstacao(teste);
  // versaoDll is empty when the module's file could not be determined; the line is then still
  // written and ends after the slash.
  Item(bloco, "Dll: ", paths::FileName(teste.conf.Regional().NormaAtual.Dll) + " / " + teste.versaoDll);
  if (!teste.valorCampoAddDebug.empty()) Item(bloco, "", teste.valorCampoAddDebug);
  return bloco + LinhasPurgaCancelada(teste);
}

void SalvaInfo(const std::string& arquivo, TesteEmGravacao& teste, uint32_t codigo) {
  ArquivoResultado f(arquivo);
  const size_t r = f.NovoRegistro(codigo);
  f.Texto(r, "softversion", teste.conf.VersaoSoftware());
  f.Texto(r, "alimentacao", teste.selVeic.SisAlimentacao());
  f.Texto(r, "info", teste.geral.Informacoes + teste.geral.AutoErrosRpm);
  f.Texto(r, "extra", teste.Escrita().BlocoExtra(teste));
  f.GravaComCK(codigo);
}

}  // namespace fumetra::normframework

// The pre-inspection and inspection checklists: the defects the operator marks reject or fail
// the test, as the regulation says.
#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "ini/ini_file.h"
#include "paths/path_resolver.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

using domain::TResultado;

namespace {

struct Checklist {
  const domain::TInspecaoVisual& Config;
  const char* Arquivo;
  const char* Secao;
  std::vector<std::string>& Defeitos;
};

}  // namespace

TResultado TNormativa::ExecutaInspecaoVisual() {
  if (TesteInterrompido()) return TResultado::tErrNone;
  fPreInspecao.clear();
  fInspecao.clear();
  const domain::TNorma& norma = config::TConfGeral::GI().Regional().NormaAtual;
  const TSelVeic& selecao = TSelVeic::GI();
  // The checklist folder of the vehicle, between the regulation folder and the file name.
  const std::string pasta =
      norma.Diretorio + std::string(AnalisadorGases() ? PastaInspecao(selecao.Tipo()) : "\\Diesel\\");
  const std::string respostas = selecao.FileName();
  // A rejecting pre-inspection ends here: the inspection is never shown after it.
  for (const Checklist& lista : {Checklist{norma.PreInsp, "pre_insp.xml", "preinsp", fPreInspecao},
                                 Checklist{norma.Insp, "insp.xml", "insp", fInspecao}}) {
    if (!lista.Config.Exibir) continue;
    if (fCallbacks.OnDllSolicitaPreInspecao(pasta + lista.Arquivo, respostas) == 2) return TResultado::tResLoopInterr;
    lista.Defeitos = ini::IniFile(paths::Resolve(respostas)).ReadSectionLines(lista.Secao);
    if (lista.Defeitos.empty()) continue;
    fGeral->MotivoRepInterr = TMotivoRepInterr::repInspVisual;
    if (lista.Config.Acao == domain::TAcaoInspecao::insRejeitar) {
      fGeral->Resultado = TResultadoTeste::resRejeitado;
      Msg("msg_RejeitadoPreInspVisual");
      return TResultado::tResLoopInterr;
    }
    fGeral->Resultado = TResultadoTeste::resReprovado;
    Msg("msg_ReprovadoInspVisual");
  }
  return TResultado::tErrNone;
}

}  // namespace fumetra::normframework

// What an official test reads before it judges anything, checked before its first step: the
// limits files (as the readings will load them, with the speed windows the procedure holds) and
// the templates of the result files its save will copy.
#include <algorithm>
#include <vector>

#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "limits/arquivos_limites.h"
#include "limits/limites_contexto.h"
#include "results/modelos_rel.h"
#include "results/teste_em_gravacao.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

void TNormativa::ExigeLimitesDoTeste(int32_t codigoCombustivelLeitura) {
  const TSelVeic& selVeic = TSelVeic::GI();
  std::vector<int32_t> codigos;
  for (const config::TCombustivel& c : selVeic.Combustiveis().Items()) codigos.push_back(c.Codigo);
  if (std::find(codigos.begin(), codigos.end(), codigoCombustivelLeitura) == codigos.end()) {
    codigos.push_back(codigoCombustivelLeitura);
  }
  TAmbienteLimites ambiente = AmbienteLimites(config::TConfGeral::GI());
  ambiente.Leitura = &LeituraLimites();
  const TVeiculoLimites veiculo = VeiculoLimites(selVeic);
  const auto rotacoes = [this, &selVeic](const TLimites& limites) {
    return RotacoesDoProcedimento(selVeic.Tipo(), limites);
  };
  if (auto falha = VerificaLimitesDoTeste(ambiente, veiculo, codigos, rotacoes)) throw ELimitesInvalidos(*falha);
}

void TNormativa::ExigeModelosDoTeste() {
  const TesteEmGravacao teste = TesteParaGravacao();
  for (const TModeloDoTeste& modelo : ModelosDoTeste(teste)) {
    if (auto falha = VerificaModelo(modelo.Modelo)) throw EModeloInvalido(*falha);
  }
}

TRotacoesDoTeste TNormativa::RotacoesDoProcedimento(TCategoriaVeiculo categoria, const TLimites& limites) const {
  // With the opacimeter every acceleration starts at idle and is judged at the cut-off speed.
  if (!AnalisadorGases()) return {true, true};
  const TTeste& teste = limites.Teste();
  return {teste.EnsaioML || limites.PreTeste().VerificaEstabilizacaoML,
          categoria == TCategoriaVeiculo::Carro && (teste.EnsaioMA || teste.DescontaminacaoCarter)};
}

}  // namespace fumetra::normframework

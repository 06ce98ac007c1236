#include "records/leitura_oficial.h"

namespace fumetra::normframework {

void TLeituraOficial::GuardaGases(TGasesCalculados& destino, const TGasesCalculados& amostra) const {
  destino = amostra;
  const config::TCombustivel* combustivel = amostra.CombustivelAtual();
  if (combustivel && combustivel->Codigo == Combustivel.Codigo) destino.SetCombustivelAtual(&Combustivel);
}

}  // namespace fumetra::normframework

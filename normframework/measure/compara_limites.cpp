#include "measure/compara_limites.h"

#include <algorithm>

namespace fumetra::normframework {

namespace {
bool AcimaDe(double valor, double maximo) { return maximo > 0 && valor > maximo; }
bool AbaixoDe(double valor, double minimo) { return minimo > 0 && valor < minimo; }
}  // namespace

void ComparaLimites(const TTabelaLimite& T, const TDiluicao& diluicao, bool ignorarDiluicao, TGasesCalculados& Gases,
                    std::vector<std::string>& Falhas, std::string_view falhaDilMax) {
  Falhas.clear();
  auto verifica = [&Falhas](bool falhou, std::string_view nome) {
    if (falhou) Falhas.emplace_back(nome);
  };
  verifica(AbaixoDe(Gases.CO2(), T.CO2Min), "vCO2");
  // The corrected values need the fuel: they are computed only where a limit asks for them.
  verifica(T.COcMax > 0 && AcimaDe(Gases.COc(), T.COcMax), "vCOc");
  verifica(T.HCcMax > 0 && AcimaDe(Gases.HCc(), T.HCcMax), "vHCc");
  verifica(AcimaDe(Gases.HC(), T.HCMax), "vHC");
  verifica(AcimaDe(Gases.CO(), T.COMax), "vCO");
  verifica(AcimaDe(Gases.O2(), T.O2Max), "vO2");
  if (!ignorarDiluicao) {
    const double dil = Gases.Dil();
    verifica(AcimaDe(dil, T.DilMax) || AbaixoDe(dil, T.DilMin), falhaDilMax);
    verifica(AbaixoDe(dil, diluicao.DiluicaoMin), "vDiluicao");
  }
  verifica(AcimaDe(Gases.NOx(), T.NOxMax) || AbaixoDe(Gases.NOx(), T.NOxMin), "vNOx");
  if (T.LambdaMax > 0 || T.LambdaMin > 0) {
    const double lambda = Gases.Lambda();
    verifica(AcimaDe(lambda, T.LambdaMax) || AbaixoDe(lambda, T.LambdaMin), "vLambda");
  }
  Gases.Aprovado = Falhas.empty();
}

int IndiceVariavel(std::string_view Nome, const std::vector<std::string>& Lista) {
  const auto it = std::find(Lista.begin(), Lista.end(), Nome);
  return it == Lista.end() ? -1 : static_cast<int>(it - Lista.begin());
}

}  // namespace fumetra::normframework

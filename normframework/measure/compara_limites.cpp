/*
 * Compares one gas sample with its limits table by appending the name of each failed check to a
 * list. The verdict is simply whether that list stayed empty, so a new check must add its name to
 * count.
 */
#include "measure/compara_limites.h"

#include <algorithm>

namespace fumetra::normframework {

namespace {
void Verifica(std::vector<std::string>& falhas, bool falhou, std::string_view nome) {
  if (falhou) falhas.emplace_back(nome);
}
}  // namespace

void ComparaLimitesDeGases(const TTabelaLimite& T, const TGasesCalculados& Gases, std::vector<std::string>& Falhas) {
  Verifica(Falhas, AbaixoDe(Gases.CO2(), T.CO2Min), "vCO2");
  // The corrected values need the fuel: they are computed only where a limit asks for them.
  Verifica(Falhas, T.COcMax > 0 && AcimaDe(Gases.COc(), T.COcMax), "vCOc");
  Verifica(Falhas, T.HCcMax > 0 && AcimaDe(Gases.HCc(), T.HCcMax), "vHCc");
  Verifica(Falhas, AcimaDe(Gases.HC(), T.HCMax), "vHC");
  Verifica(Falhas, AcimaDe(Gases.CO(), T.COMax), "vCO");
  Verifica(Falhas, AcimaDe(Gases.O2(), T.O2Max), "vO2");
}

void ComparaLimites(const TTabelaLimite& T, const TDiluicao& diluicao, bool ignorarDiluicao, TGasesCalculados& Gases,
                    std::vector<std::string>& Falhas) {
  // The helpers only append, so names left from an earlier sample would fail this one.
  Falhas.clear();
  const auto verifica = [&Falhas](bool falhou, std::string_view nome) { Verifica(Falhas, falhou, nome); };
  ComparaLimitesDeGases(T, Gases, Falhas);
  if (!ignorarDiluicao) {
    const double dil = Gases.Dil();
    // The table and the reading's own minimum are checked separately: with DilMin 8 and
    // DiluicaoMin 10, a dilution of 9 lists vDiluicao once and 7 lists it twice.
    verifica(AcimaDe(dil, T.DilMax) || AbaixoDe(dil, T.DilMin), "vDiluicao");
    verifica(AbaixoDe(dil, diluicao.DiluicaoMin), "vDiluicao");
  }
  verifica(AcimaDe(Gases.NOx(), T.NOxMax) || AbaixoDe(Gases.NOx(), T.NOxMin), "vNOx");
  // Lambda is calculated only when the table limits it.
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

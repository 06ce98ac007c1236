// The verdict of one sample and the conditions that interrupt a reading or the test.
#include "engine/normativa.h"
#include "measure/compara_limites.h"

namespace fumetra::normframework {

TResultadoLocal TNormativa::VerificaLimites(TGasesCalculados& Gases, std::vector<std::string>& Falhas,
                                            TTipoRotacao Rpm) {
  // An interrupted test is not judged: nothing is compared and the answer is never a pass, so no
  // sample of an interrupted test can count as approved. The callers end on the interruption.
  if (TesteInterrompido()) return TResultadoLocal::limErro;
  TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura) return TResultadoLocal::limErro;
  TTabelaLimite tabela;
  leitura->Limites.ReadTabela(Rpm, tabela);
  ComparaLimites(tabela, leitura->Limites.Diluicao(), Gases, Falhas);
  const TRecalcular& recalcular = leitura->Limites.Recalcular();
  if (!Falhas.empty() && recalcular.Enabled && recalcular.O2.Enabled && IndiceVariavel("vO2", Falhas) >= 0 &&
      fRecalculaValores) {
    const domain::TGases novos = fRecalculaValores(Gases, Rpm);
    Gases.SetGases(novos.HC(), novos.CO(), novos.CO2(), novos.O2(), novos.NOx());
    EnviaCalculados(Gases);
    ComparaLimites(tabela, leitura->Limites.Diluicao(), Gases, Falhas);
  }
  const bool aprovado = Falhas.empty();
  if (Rpm == TTipoRotacao::rML) leitura->GasesCalculadosML.Aprovado = aprovado;
  if (Rpm == TTipoRotacao::rMA) leitura->GasesCalculadosMA.Aprovado = aprovado;
  return aprovado ? TResultadoLocal::limOk : TResultadoLocal::limErro;
}

void TNormativa::ComparaLimites(const TTabelaLimite& tabela, const TDiluicao& diluicao, TGasesCalculados& Gases,
                                std::vector<std::string>& Falhas) {
  normframework::ComparaLimites(tabela, diluicao, FIgnorarVar == "vDiluicao", Gases, Falhas);
}

TResultadoTeste TNormativa::VerificaInterrupcaoGases(TResultadoTeste Atual, const TGasesCalculados& Gases,
                                                     TTipoRotacao Rpm) {
  TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura || !fCallbacks.OnDllBombaPronta || !fCallbacks.OnDllBombaPronta()) return Atual;
  const TLimites& limites = leitura->Limites;
  TTabelaLimite tabela;
  limites.ReadTabela(Rpm, tabela);
  TResultadoTeste resultado = Atual;
  if (Gases.CO2() < tabela.CO2Min) {
    for (TGeral* geral : {fGeral.get(), &leitura->Geral}) {
      geral->Interrompido = true;
      geral->MotivoRepInterr = TMotivoRepInterr::inCO2Baixo;
    }
    resultado = TResultadoTeste::resInterrompido;
  } else if (limites.Diluicao().FatorMax > 0 && Gases.FatorDiluicao() > limites.Diluicao().FatorMax &&
             Gases.Lidos()) {
    // Only the reading: the dilution retries may still clear it.
    leitura->Geral.Interrompido = true;
    leitura->Geral.MotivoRepInterr = TMotivoRepInterr::inFatorDilElevado;
    resultado = TResultadoTeste::resInterrompido;
  }
  if (limites.HCMaxEquip() != 0 && Gases.HC() > limites.HCMaxEquip()) {
    for (TGeral* geral : {fGeral.get(), &leitura->Geral}) {
      geral->Interrompido = true;
      geral->MotivoRepInterr = TMotivoRepInterr::inHCElevado;
      geral->Resultado = TResultadoTeste::resReprovado;
    }
    resultado = TResultadoTeste::resInterrompido;
  }
  return resultado;
}

}  // namespace fumetra::normframework

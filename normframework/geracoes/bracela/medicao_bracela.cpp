// The middle generation's verdict and storage of the samples of a gas measurement.
#include "geracoes/bracela/rotinas_bracela.h"

namespace fumetra::normframework {

void TRotinasBracela::JulgaAmostraGases(TNormativa& m, TLeituraOficial& leitura, TGasesCalculados& amostra,
                                        TTipoRotacao Rpm, TResultadoTeste& veredito, bool& julgado) {
  // julgado comes from the opposite speed: an idle sample looks at GasesCalculadosMA, any other at
  // GasesCalculadosML.
  julgado = Rpm == TTipoRotacao::rML ? leitura.GasesCalculadosMA.Aprovado : leitura.GasesCalculadosML.Aprovado;
  std::vector<std::string> falhas;
  // The limits are checked even when julgado is false, since veredito is set for every sample. The
  // failure names are dropped on return.
  const bool passou = m.VerificaLimites(amostra, falhas, Rpm) == TResultadoLocal::limOk;
  veredito = passou ? TResultadoTeste::resAprovado : TResultadoTeste::resReprovado;
  if (!julgado) return;
  TMotivoRepInterr& motivo = m.fGeral->MotivoRepInterr;
  // A pass withdraws only a gas rejection. For example, a failed sample turns inNil into repGases
  // and a later good one turns it back, while a motive of another kind survives both.
  if (passou && motivo == TMotivoRepInterr::repGases) motivo = TMotivoRepInterr::inNil;
  if (!passou && (motivo == TMotivoRepInterr::repGases || motivo == TMotivoRepInterr::inNil)) {
    motivo = TMotivoRepInterr::repGases;
  }
}

void TRotinasBracela::RegistraGases(TNormativa& m, TTipoRotacao Tipo, const TGasesCalculados& Gases, uint32_t Temp,
                                    uint32_t Rpm) {
  TLeituraOficial* leitura = m.LeituraCorrente();
  if (!leitura) return;
  // Any type but rMA is stored as idle. The one flag picks all three destinations, which keeps the
  // gases, speed and temperature of a sample together.
  const bool acelerada = Tipo == TTipoRotacao::rMA;
  leitura->GuardaGases(acelerada ? leitura->GasesCalculadosMA : leitura->GasesCalculadosML, Gases);
  (acelerada ? leitura->Geral.Rpm.MedidoMA : leitura->Geral.Rpm.MedidoML) = Rpm;
  (acelerada ? leitura->Geral.TempMedidoMA : leitura->Geral.TempMedidoML) = Temp;
}

}  // namespace fumetra::normframework

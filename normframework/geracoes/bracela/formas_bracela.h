#pragma once
// Two forms of the middle generation that other generations carry too, as class templates over an
// engine class: the older engine-speed check, and the gas measurement's samples.
#include <string>
#include <vector>

#include "geracoes/bracela/rotinas_bracela.h"

namespace fumetra::normframework {

// The older engine-speed check (ChecaRpm is it with the failure recorded; the holds, the stability
// checks, the measurement and the temperature wait classify every sample with it), and no marking
// of the engine as in stabilisation (the older check writes no failure text to mark). The Arvelo,
// oldest and Fiorane generations carry it too.
template <class TBase>
class TRpmBracela : public TBase {
 public:
  using TBase::TBase;

  TResultadoLocal VerificaRpm(uint32_t Rpm, TTipoRotacao Tipo, uint32_t& Contador, bool& Valida, bool Registra,
                              uint32_t RCMin, uint32_t RCMax) override {
    return TRotinasBracela::VerificaRpm(*this, Rpm, Tipo, Contador, Valida, Registra, RCMin, RCMax);
  }

 protected:
  void MarcaEstabilizacao() override {}
};

// MedeGases and RegistraGases: every sample judged, the reading keeps no gas motive, a sample that
// spent part of the unstable-readings allowance is not registered, and the speed stored with a gas
// sample is the sample's own. The oldest and Fiorane generations carry it too.
template <class TBase>
class TMedicaoBracela : public TBase {
 public:
  using TBase::TBase;

  void RegistraGases(TTipoRotacao Tipo, const TGasesCalculados& Gases, uint32_t Temp, uint32_t Rpm) override {
    TRotinasBracela::RegistraGases(*this, Tipo, Gases, Temp, Rpm);
  }

 protected:
  void JulgaAmostraGases(TLeituraOficial& leitura, TGasesCalculados& amostra, TTipoRotacao Rpm,
                         TResultadoTeste& veredito, bool& julgado) override {
    TRotinasBracela::JulgaAmostraGases(*this, leitura, amostra, Rpm, veredito, julgado);
  }
  void GuardaAmostraGases(TTipoRotacao Rpm, const TGasesCalculados& amostra, uint32_t Temp, uint32_t RpmAmostra,
                          bool Valida) override {
    if (Valida) this->RegistraGases(Rpm, amostra, Temp, RpmAmostra);
  }
};

}  // namespace fumetra::normframework

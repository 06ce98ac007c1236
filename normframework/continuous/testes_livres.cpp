// The free-running tests: the continuous test (live readings with the computed gases, or the
// opacity) and the simple test. They have no procedure and no verdict; they read samples until
// the operator stops them or a read fails, and the operator may pause them and save them
// (salva_continuo.cpp).
#include <array>
#include <string>

#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "runtime/runtime.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

using domain::TCategoriaParam;
using domain::TResultado;

namespace {

constexpr uint32_t kRpmMaximo = 7000;

}  // namespace

TResultado TNormativa::SolicitaLeituraContinua() {
  return fCallbacks.OnDllSolicitaLeituraContinua ? fCallbacks.OnDllSolicitaLeituraContinua() : TResultado::tErrNone;
}

template <class PorAmostra>
TResultado TNormativa::LacoLeiturasLivres(PorAmostra&& porAmostra) {
  fLoop = true;
  fPausa = false;
  domain::TLeituraEquip leitura;
  TResultado resultado = TResultado::tErrNone;
  while (resultado == TResultado::tErrNone && fLoop) {
    const bool pausado = fPausa;
    if (!pausado) {
      resultado = LeAmostra(leitura, true);
      if (resultado == TResultado::tErrNone) {
        if (fRpmEnabled) {
          if (TLeituraOficial* corrente = LeituraCorrente()) corrente->Geral.Rpm.SetAtual(leitura.Rpm);
        }
        porAmostra(leitura);
      }
    }
    fCallbacks.OnDllProcessaMensagens();
    // A paused pass reads nothing: let time pass instead of spinning.
    if (pausado) runtime::Current().Sleep(1);
  }
  return resultado;
}

namespace {

// Keeps the latest sample as the reading's idle sample, with its speed and temperature, so that a
// saved continuous or simple gas test shows the gases the operator saw.
void GuardaUltimaAmostra(TNormativa& engine, TLeituraOficial* leitura, const TGasesCalculados& gases,
                         const domain::TLeituraEquip& amostra) {
  if (!leitura) return;
  leitura->Geral.Rpm.LastValidML = engine.RpmEnabled() ? amostra.Rpm : 0;
  engine.RegistraGases(TTipoRotacao::rML, gases, amostra.Temp, leitura->Geral.Rpm.LastValidML);
}

}  // namespace

TResultado TNormativa::TesteContinuoGases() {
  if (fGeral && fGeral->Interrompido) return TResultado::tErrNone;
  fEscapAtual = vIndexCombAtual = fLeituraAtual = 0;
  NovaLeituraOficial();
  fCallbacks.OnDllSetFaixaParam("vRpm", TCategoriaParam::Analogico, 0, kRpmMaximo);
  switch (FaixaRpmContinuo(TSelVeic::GI().Tipo())) {
    case TFaixaContinuo::MarchaLenta:
      fCallbacks.OnDllSetFaixaParam("vRpm", TCategoriaParam::Analogico, MLMin(), MLMax());
      break;
    case TFaixaContinuo::AteAcelerada:
      fCallbacks.OnDllSetFaixaParam("vRpm", TCategoriaParam::Analogico, MLMin(), LeituraCorrente()->Limites.MAMax());
      break;
    case TFaixaContinuo::Nenhuma:
      break;
  }
  // The reading's fuel: the vehicle's, or the configuration's first when the answers name none.
  TGasesCalculados calculados(CombustivelAtual());
  const TResultado inicio = SolicitaLeituraContinua();
  if (inicio != TResultado::tErrNone) return inicio;
  static const std::array<std::string, 6> kNomes = {"vHCc", "vCOc", "vLambda", "vDiluicao", "vFatorDiluicao", "vRelAF"};
  return LacoLeiturasLivres([&](const domain::TLeituraEquip& amostra) {
    calculados.SetGases(amostra.Gases);
    GuardaUltimaAmostra(*this, LeituraCorrente(), calculados, amostra);
    if (fCallbacks.OnDllAtualizaCalculados) {
      const std::array<double, 6> valores = {calculados.HCc(),    calculados.COc(),           calculados.Lambda(),
                                             calculados.Dil(),    calculados.FatorDiluicao(), calculados.AF_Real()};
      fCallbacks.OnDllAtualizaCalculados(kNomes, valores);
    }
  });
}

TResultado TNormativa::TesteContinuoOpacidade() {
  if (fGeral && fGeral->Interrompido) return TResultado::tErrNone;
  fEscapAtual = vIndexCombAtual = fLeituraAtual = 0;
  NovaLeituraOficial();
  fCallbacks.OnDllSetFaixaParam("vRpm", TCategoriaParam::Analogico, 0, kRpmMaximo);
  const TResultado inicio = SolicitaLeituraContinua();
  if (inicio != TResultado::tErrNone) return inicio;
  // The reading's first opacity entry always holds the latest sample.
  return LacoLeiturasLivres([&](const domain::TLeituraEquip& amostra) {
    RegistraOpacidade(amostra.Temp, TTemposRPM{}, 0, amostra.Opacidade.OpacInst);
  });
}

TResultado TNormativa::TesteSimples() {
  if (fGeral && fGeral->Interrompido) return TResultado::tErrNone;
  fEscapAtual = vIndexCombAtual = fLeituraAtual = 0;
  fCallbacks.OnDllSetFaixaParam("vRpm", TCategoriaParam::Analogico, 0, kRpmMaximo);
  const TResultado inicio = SolicitaLeituraContinua();
  if (inicio != TResultado::tErrNone) return inicio;
  const bool gases = AnalisadorGases();
  TGasesCalculados calculados(gases ? config::TConfGeral::GI().GetCombIndex(0) : nullptr);
  NovaLeituraOficial();
  return LacoLeiturasLivres([&](const domain::TLeituraEquip& amostra) {
    if (gases) {
      calculados.SetGases(amostra.Gases);
      GuardaUltimaAmostra(*this, LeituraCorrente(), calculados, amostra);
    } else {
      RegistraOpacidade(amostra.Temp, TTemposRPM{}, 0, amostra.Opacidade.OpacInst);
    }
  });
}

TResultado TNormativa::ExecutaContinuo() { return AnalisadorGases() ? TesteContinuoGases() : TesteContinuoOpacidade(); }

TResultado TNormativa::ExecutaSimples() { return TesteSimples(); }

}  // namespace fumetra::normframework

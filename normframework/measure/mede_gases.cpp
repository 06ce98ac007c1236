// One timed gas measurement at one engine speed: samples, the moving average, the verdict of
// every sample and the checks that interrupt it.
#include <algorithm>

#include "engine/normativa.h"
#include "phases/cronometro.h"

namespace fumetra::normframework {

using domain::TResultado;

namespace {

// A passing sample clears a gas failure of the test and of the reading.
void LimpaMotivosDeGases(TGeral& teste, TGeral& leitura) {
  if (teste.MotivoRepInterr == TMotivoRepInterr::repGases) teste.MotivoRepInterr = TMotivoRepInterr::inNil;
  if (leitura.MotivoRepInterr == TMotivoRepInterr::repGases) leitura.MotivoRepInterr = TMotivoRepInterr::inNil;
}

}  // namespace

void TNormativa::JulgaAmostraGases(TLeituraOficial& leitura, TGasesCalculados& amostra, TTipoRotacao Rpm,
                                   TResultadoTeste& veredito, bool& julgado) {
  // A reading that failed at one speed is not judged at the other.
  julgado = Rpm == TTipoRotacao::rML ? leitura.GasesCalculadosMA.Aprovado : leitura.GasesCalculadosML.Aprovado;
  if (!julgado) return;
  std::vector<std::string> falhas;
  if (VerificaLimites(amostra, falhas, Rpm) == TResultadoLocal::limOk) {
    veredito = TResultadoTeste::resAprovado;
    LimpaMotivosDeGases(*fGeral, leitura.Geral);
    return;
  }
  veredito = TResultadoTeste::resReprovado;
  leitura.Geral.MotivoRepInterr = TMotivoRepInterr::repGases;
  if (!FLimitesOfMediaEscap && fGeral->MotivoRepInterr == TMotivoRepInterr::inNil) {
    fGeral->MotivoRepInterr = TMotivoRepInterr::repGases;
  }
}

void TNormativa::GuardaAmostraGases(TTipoRotacao Rpm, const TGasesCalculados& amostra, uint32_t Temp,
                                    uint32_t RpmAmostra, bool) {
  RegistraGases(Rpm, amostra, Temp, RpmAmostra);
}

TResultado TNormativa::MedeGases(uint32_t& Tempo, uint32_t TempoTotal, TTipoRotacao Rpm, int32_t Media,
                                 int32_t Delay) {
  if (TesteInterrompido()) return TResultado::tErrNone;
  TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura) return ErroDesconhecido();
  leitura->Geral.Rpm.TipoRotacao = Rpm;
  // Each attempt is judged on its own samples: the dilution that ended the attempt before (and sent
  // the operator to check the probe) is not this one's, so a clean attempt decides the reading.
  if (leitura->Geral.MotivoRepInterr == TMotivoRepInterr::inFatorDilElevado) {
    leitura->Geral.MotivoRepInterr = TMotivoRepInterr::inNil;
  }
  TGasesCalculados amostra(&leitura->Combustivel);
  TGasesCalculadosMedia media(&leitura->Combustivel);
  domain::TLeituraEquip leituraEquip;

  const TLimites& limites = leitura->Limites;
  std::string texto;
  int64_t atraso = 0;
  TResultado resultado = TResultado::tErrNone;
  if (Rpm == TTipoRotacao::rML) {
    texto = GetMensagem("msgMedicaoML");
    EnviaFaixaRpm(MLMin(), MLMax());
    resultado = AguardaML();
    atraso = limites.EnsaioML().DelayMedicao;
  } else if (Rpm == TTipoRotacao::rMA) {
    texto = GetMensagem("msgMedicaoMA");
    EnviaFaixaRpm(limites.MAMin(), limites.MAMax());
    resultado = AceleraMA();
    atraso = limites.EnsaioMA().DelayMedicao;
  }
  if (resultado != TResultado::tErrNone) return resultado;
  if (Delay > 0) atraso = Delay;

  uint32_t tolerancia = LimiteLeiturasInstaveis();
  fLoop = true;
  TCronometro cronometro;
  Banner(texto, 0, ContadorRestante(Tempo, 0));
  TResultadoTeste veredito = TResultadoTeste::resSemMedicao;
  bool julgado = false;
  uint64_t decorrido = 0;
  for (;;) {
    leitura->Geral.Interrompido = false;
    resultado = LeAmostra(leituraEquip, true);
    // A failed read ends the measurement as it is: no verdict, no gas log, the time untouched.
    if (resultado != TResultado::tErrNone) return resultado;

    bool valida = true;
    const TResultadoLocal estado = ChecaRpm(leituraEquip.Rpm, Rpm, tolerancia, valida);
    if (valida) EnviaRpm(leituraEquip.Rpm);
    std::string banner = texto;
    bool aviso = false;
    if (estado == TResultadoLocal::rpmFora || estado == TResultadoLocal::rpmInstavel) {
      banner += "\r" + GetMensagem(estado == TResultadoLocal::rpmFora ? "msgRpmForaFaixa" : "msgRpmInstavel");
      aviso = true;
    }
    if (fGeral->FatorDiluicaoElevado) {
      banner += "\r" + GetMensagem("msgFatorDilElevado");
      aviso = true;
    }
    Banner(banner, aviso ? 251 : 0, ContadorRestante(Tempo, cronometro.Decorrido()));

    amostra.SetGases(leituraEquip.Gases);
    EnviaCalculados(amostra);
    decorrido = cronometro.Decorrido();

    if (Media > 0) {
      // The window grows during the first Media ms, then slides with a constant number of samples.
      if (decorrido >= static_cast<uint64_t>(Media) && media.Count() > 1) media.Delete(0);
      media.Insert(amostra);
      amostra.SetGases(media.Calculados());
    }

    JulgaAmostraGases(*leitura, amostra, Rpm, veredito, julgado);
    GuardaAmostraGases(Rpm, amostra, leituraEquip.Temp, leituraEquip.Rpm, valida);
    veredito = VerificaInterrupcaoGases(veredito, amostra, Rpm);

    if (!fLoop || decorrido >= Tempo || decorrido >= TempoTotal) break;
    if (veredito == TResultadoTeste::resInterrompido) break;
    if (veredito == TResultadoTeste::resAprovado && decorrido >= static_cast<uint64_t>(std::max<int64_t>(atraso, 0))) {
      break;
    }
  }
  Tempo = decorrido >= Tempo ? 0 : Tempo - static_cast<uint32_t>(decorrido);
  if (julgado && MedicaoPodeSobrescrever(leitura->Geral.MotivoRepInterr)) leitura->Geral.Resultado = veredito;
  if (!fLoop) resultado = TResultado::tResLoopInterr;
  if (Rpm == TTipoRotacao::rML && Media > 0) GravaLogGases(media);
  return resultado;
}

}  // namespace fumetra::normframework

// The engine's engine-speed supervision: the idle window of the current reading and the check of
// one sample with the allowance of unstable readings and the recording of the first failures.
#include <algorithm>
#include <string>

#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "rpm/janelas_rotacao.h"
#include "rpm/supervisao_rpm.h"

namespace fumetra::normframework {
namespace {

LimitesML LimitesMLDe(const TLimites& l) {
  return {l.MLMin(), l.MLMax(), l.MLLimInf(), l.MLLimSup(), l.TipoToleranciaML()};
}

// Kinds other than accelerated and cut-off share the idle text, the same grouping UltimaRpmValida
// uses for the last valid speeds.
std::string& Erro(TRpm& rpm, TTipoRotacao tipo) {
  switch (tipo) {
    case TTipoRotacao::rMA: return rpm.ErroMA;
    case TTipoRotacao::rCorte: return rpm.ErroRC;
    default: return rpm.ErroML;
  }
}

}  // namespace

uint32_t TNormativa::MLMin() {
  const TLeituraOficial* leitura = LeituraCorrente();
  // Without a current reading both bounds are 0, and EstavelEmML takes a lower bound of 0 as no
  // idle window.
  return leitura ? JanelaMLMin(LimitesMLDe(leitura->Limites), fRpmRegistradoML) : 0;
}

uint32_t TNormativa::MLMax() {
  const TLeituraOficial* leitura = LeituraCorrente();
  return leitura ? JanelaMLMax(LimitesMLDe(leitura->Limites), fRpmRegistradoML) : 0;
}

uint32_t TNormativa::LimiteLeiturasInstaveis() const {
  // A negative setting becomes 0 before the cast, which would otherwise turn it into a huge
  // allowance.
  return static_cast<uint32_t>(std::max(0, config::TConfGeral::GI().LimiteLeiturasInstaveis()));
}

bool TNormativa::AtualizaFaixaRpmLida(uint32_t V) {
  const TLeituraOficial* leitura = LeituraCorrente();
  const uint32_t variacaoMax = leitura ? leitura->Limites.MLVariacaoMax() : 0;
  return normframework::AtualizaFaixaRpmLida(V, fRpmMinLido, fRpmMaxLido, variacaoMax);
}

bool TNormativa::EstavelEmML(uint32_t V, uint32_t& Menor, uint32_t& Conta) {
  const TLeituraOficial* leitura = LeituraCorrente();
  const bool esperaEstavel = leitura && leitura->Limites.WaitEstabML();
  return normframework::EstavelEmML(V, Menor, Conta, esperaEstavel, {MLMin(), MLMax()});
}

bool TNormativa::TimeOutDesaceleracaoAtual() {
  const TLeituraOficial* leitura = LeituraCorrente();
  return leitura && leitura->Geral.Rpm.TimeOutDesacel();
}

TResultadoLocal TNormativa::ChecaRpm(uint32_t Rpm, TTipoRotacao Tipo, uint32_t& Contador, bool& Valida) {
  // Zero for both cut-off bounds keeps those of the limits, and a counted failure is recorded in
  // the test.
  return VerificaRpm(Rpm, Tipo, Contador, Valida, true, 0, 0);
}

TResultadoLocal TNormativa::VerificaRpm(uint32_t Rpm, TTipoRotacao Tipo, uint32_t& Contador, bool& Valida,
                                        bool Registra, uint32_t RCMin, uint32_t RCMax) {
  // The prefix is taken before any exit clears FEmEstabilizacao, so the flag marks the failure
  // text of one check only.
  const std::string prefixo = FEmEstabilizacao ? GetMensagem("msgEstabilizacao") + " " : std::string();
  // An interrupted test judges nothing more: Valida and Contador keep the caller's values and no
  // record is touched.
  if (fGeral && fGeral->Interrompido) {
    FEmEstabilizacao = false;
    return TResultadoLocal{0};
  }
  Valida = true;
  TLeituraOficial* leitura = LeituraCorrente();
  // Without a current reading there are no limits to hold the sample against.
  TResultadoLocal estado = TResultadoLocal::rpmOk;
  if (fRpmEnabled && leitura) {
    TRpm& rpm = leitura->Geral.Rpm;
    const TLimites& limites = leitura->Limites;
    rpm.SetAtual(Rpm);
    // The idle spread is passed by reference, so classifying an accepted idle sample can widen
    // fRpmMinLido or fRpmMaxLido.
    estado = ClassificaAmostra(Rpm, Tipo, Janelas(limites, RCMin, RCMax), fRpmMinLido, fRpmMaxLido,
                               limites.MLVariacaoMax());
    // Once this kind of speed has an error text, good samples no longer move its last valid speed,
    // which keeps the value stored with the first counted failure.
    if (estado == TResultadoLocal::rpmOk && Tipo != TTipoRotacao::rNil && Erro(rpm, Tipo).empty()) {
      UltimaRpmValida(rpm, Tipo) = Rpm;
    }
  }

  // AplicaTolerancia reads the limit only to refill the counter after a good sample, so a bad one
  // passes 0 without asking the configuration.
  const uint32_t limite = estado == TResultadoLocal::rpmOk ? LimiteLeiturasInstaveis() : 0;
  const DecisaoTolerancia decisao = AplicaTolerancia(estado, Contador, limite);
  Valida = decisao.Valida;
  if (decisao.Conta && leitura) {
    TRpm& rpm = leitura->Geral.Rpm;
    std::string& erro = Erro(rpm, Tipo);
    // One text is kept per kind of speed and reading; later counted failures of that kind leave it
    // unchanged.
    if (erro.empty()) {
      UltimaRpmValida(rpm, Tipo) = Rpm;
      const bool analisadorGases = config::TConfGeral::GI().Equipamento() == domain::TEquipamento::eqK7;
      const TGetMensagem mensagem = [this](std::string_view chave) { return GetMensagem(chave); };
      const std::string local =
          LocalFalhaRpm(mensagem, leitura->Escapamento, analisadorGases ? &leitura->Combustivel.Descricao : nullptr);
      erro = TextoFalhaRpm(mensagem, Tipo, estado, Rpm, local, prefixo);
    }
    // The reading's result spans all kinds of speed, so only its first failure is recorded in the
    // test. If idle fails and then the accelerated speed, both texts are written but only the idle
    // failure goes on to RegistraFalhaRpm.
    if (Registra && rpm.Resultado == TResultadoLocal::rpmOk && fGeral) RegistraFalhaRpm(Rpm, Tipo, estado, rpm);
  }
  FEmEstabilizacao = false;
  return decisao.Resultado;
}

JanelasVerificacao TNormativa::Janelas(const TLimites& limites, uint32_t RCMin, uint32_t RCMax) {
  // The cut-off bounds are replaced one by one: RCMin 0 with RCMax 5000 keeps the limits' lower
  // bound and ends the window at 5000.
  return {{MLMin(), MLMax()},
          {limites.MAMin(), limites.MAMax()},
          {RCMin != 0 ? RCMin : limites.RCMin(), RCMax != 0 ? RCMax : limites.RCMax()}};
}

void TNormativa::RegistraFalhaRpm(uint32_t Rpm, TTipoRotacao Tipo, TResultadoLocal estado, TRpm& rpmLeitura) {
  // Closes the reading to further recording by VerificaRpm, and is the field ConsolidaVeredito
  // tests when it fails an approved reading.
  rpmLeitura.Resultado = estado;
  TRpm& rpmTeste = fGeral->Rpm;
  // A cut-off failure goes to ResultadoRC and leaves the test's Resultado of the speed record
  // free, so a later idle or accelerated failure in another reading can still fill in the error
  // details.
  if (Tipo == TTipoRotacao::rCorte) {
    if (rpmTeste.ResultadoRC == TResultadoLocal::rpmOk) {
      rpmTeste.ResultadoRC = estado;
      fGeral->Resultado = TResultadoTeste::resReprovado;
    }
  } else {
    FValorCampoAddDebug += "rep rot " + std::to_string(static_cast<int>(Tipo)) + ":" + std::to_string(Rpm) +
                           "<br> L: " + std::to_string(fLeituraAtual);
    if (rpmTeste.Resultado == TResultadoLocal::rpmOk) RegistraFalhaRpmDoTeste(Rpm, Tipo, estado);
  }
  // Set on every call, unlike the guarded fields above, so the motive follows the latest recorded
  // failure.
  fGeral->MotivoRepInterr = MotivoDaFalhaRpm(estado);
}

// Called only while the test's speed result is still rpmOk, so the kind and value stored here
// describe the first idle or accelerated failure of the test.
void TNormativa::RegistraFalhaRpmDoTeste(uint32_t Rpm, TTipoRotacao Tipo, TResultadoLocal estado) {
  fGeral->Rpm.Resultado = estado;
  fGeral->Resultado = TResultadoTeste::resReprovado;
  fGeral->RpmErroIn = Tipo;
  fGeral->RpmValorErro = Rpm;
  // At the accelerated speed the speed read; at idle the spread of the idle speeds seen.
  fGeral->RpmValorErroStr = Tipo == TTipoRotacao::rMA
                                ? std::to_string(Rpm)
                                : std::to_string(fRpmMinLido) + " - " + std::to_string(fRpmMaxLido);
}

}  // namespace fumetra::normframework

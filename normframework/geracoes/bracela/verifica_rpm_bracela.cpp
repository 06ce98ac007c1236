// The middle generation's engine-speed check of one sample.
#include "geracoes/bracela/rotinas_bracela.h"
#include "rpm/supervisao_rpm.h"

namespace fumetra::normframework {

TResultadoLocal TRotinasBracela::VerificaRpm(TNormativa& m, uint32_t Rpm, TTipoRotacao Tipo, uint32_t& Contador,
                                             bool& Valida, bool Registra, uint32_t RCMin, uint32_t RCMax) {
  // Callers test the interruption themselves; nothing changes here.
  if (m.TesteInterrompido()) return TResultadoLocal{0};
  Valida = true;
  TLeituraOficial* leitura = m.LeituraCorrente();
  TResultadoLocal estado = TResultadoLocal::rpmOk;
  if (m.fRpmEnabled && leitura) {
    const TLimites& limites = leitura->Limites;
    leitura->Geral.Rpm.SetAtual(Rpm);
    estado = ClassificaAmostra(Rpm, Tipo, m.Janelas(limites, RCMin, RCMax), m.fRpmMinLido, m.fRpmMaxLido,
                               limites.MLVariacaoMax());
    // The speed of the phase's last good sample, for a generation whose readings store it.
    if (estado == TResultadoLocal::rpmOk && Tipo != TTipoRotacao::rNil) UltimaRpmValida(leitura->Geral.Rpm, Tipo) = Rpm;
  }
  const uint32_t limite = estado == TResultadoLocal::rpmOk ? m.LimiteLeiturasInstaveis() : 0;
  const DecisaoTolerancia decisao = AplicaTolerancia(estado, Contador, limite);
  Valida = decisao.Valida;
  if (!leitura) return decisao.Resultado;
  leitura->Geral.Rpm.Resultado = estado;
  // Only the test's first counted failure is recorded.
  TGeral* geral = m.fGeral.get();
  if (!Registra || !decisao.Conta || !geral || geral->Rpm.Resultado != TResultadoLocal::rpmOk) {
    return decisao.Resultado;
  }
  if (Tipo == TTipoRotacao::rCorte) {
    geral->Rpm.ResultadoRC = estado;
    geral->Resultado = TResultadoTeste::resReprovado;
  } else {
    m.RegistraFalhaRpmDoTeste(Rpm, Tipo, estado);
  }
  geral->MotivoRepInterr = MotivoDaFalhaRpm(estado);
  if (estado == TResultadoLocal::rpmFora) m.RegistraValorForaDaFaixa(leitura->Geral.Rpm, Tipo, Rpm);
  return decisao.Resultado;
}

}  // namespace fumetra::normframework

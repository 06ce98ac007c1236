// The secondary-air-injection check at the accelerated speed: a failed measurement is followed by
// an air injection (the pump on purge while the engine holds the speed) and a new measurement, at
// most twice. From the first injection on, the banner counts down one continuous time over the
// four stages (hold, measurement, hold, measurement).
#include <algorithm>

#include "procedimentos/procedimentos_antigos.h"

namespace fumetra::normframework {

using domain::TFuncaoEquipamento;
using domain::TResultado;

namespace {

// Times in ms.
constexpr uint32_t kPrimeiraMedicao = 5000;   // longest time, average window and early end of the first measurement
constexpr uint32_t kNovaMedicao = 15000;      // longest time and early end of each re-measurement
constexpr int32_t kMediaMovel = 5000;

struct TInjecao {
  uint32_t Tempo;           // the hold with the pump on purge
  int32_t Deslocamento;     // added to the hold's count-down: the stages still to come
  uint32_t BaseMedicao;     // the count-down base of the measurement after it
};

constexpr TInjecao kInjecoes[] = {{55000, 90000, 90000}, {60000, 15000, 15000}};

// The fixed banner of an air injection (not a message key).
constexpr const char* kBannerInjecao = "Injeção de ar";

}  // namespace

void TProcedimentosAntigos::ZeraResultadoDaInjecao(TLeituraOficial& leitura) {
  leitura.Geral.Resultado = TResultadoTeste::resSemMedicao;
  // A gas failure of the test that came from this measurement alone is decided again by the
  // re-measurement; a failure of an earlier reading, or for any other reason, stays.
  if (fGeral->Resultado != TResultadoTeste::resReprovado || !MedicaoPodeSobrescrever(fGeral->MotivoRepInterr)) return;
  const size_t anteriores = std::min<size_t>(fLeituraAtual, fLeiturasOficiais.size());
  const bool anterioresAprovadas =
      std::all_of(fLeiturasOficiais.begin(), fLeiturasOficiais.begin() + static_cast<std::ptrdiff_t>(anteriores),
                  [](const auto& l) { return l->Geral.Resultado == TResultadoTeste::resAprovado; });
  if (!anterioresAprovadas) return;
  fGeral->Resultado = TResultadoTeste::resSemMedicao;
  fGeral->MotivoRepInterr = TMotivoRepInterr::inNil;
}

TResultado TProcedimentosAntigos::MedeMA(uint32_t& base, uint32_t tempoMax) {
  return MedeGasesTentativas(TTipoRotacao::rMA, base, tempoMax, kMediaMovel, static_cast<int32_t>(tempoMax));
}

TResultado TProcedimentosAntigos::InjetaAr(uint32_t tempo, int32_t deslocamento) {
  fCallbacks.OnDllSolicitaBomba(true, TFuncaoEquipamento::fePurga);
  const TResultado resultado = MantemRotacaoTexto(tempo, deslocamento, true, true, kBannerInjecao,
                                                  TContador::Decrescente, TTipoRotacao::rMA, 0, 0);
  // Back to measuring also after an interrupted hold: the pump must not stay on purge.
  fCallbacks.OnDllSolicitaBomba(true, TFuncaoEquipamento::feNil);
  return resultado;
}

TResultado TProcedimentosAntigos::VerificaInjecaoAr() {
  TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura) return TResultado::tErrNone;
  uint32_t base = static_cast<uint32_t>(leitura->Limites.EnsaioMA().Tempo);
  TResultado resultado = MedeMA(base, kPrimeiraMedicao);
  for (const TInjecao& injecao : kInjecoes) {
    if (EncerraMedicao(resultado) || leitura->Geral.Resultado != TResultadoTeste::resReprovado) return resultado;
    if (variante_.ZeraResultadoAntesDaInjecao) ZeraResultadoDaInjecao(*leitura);
    resultado = InjetaAr(injecao.Tempo, injecao.Deslocamento);
    if (resultado != TResultado::tErrNone) return resultado;
    base = injecao.BaseMedicao;
    resultado = MedeMA(base, kNovaMedicao);
  }
  return resultado;
}

}  // namespace fumetra::normframework

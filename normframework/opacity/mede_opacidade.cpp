// The free-acceleration cycle of a diesel reading and the hold at the cut-off speed.
#include <algorithm>
#include <array>
#include <exception>

#include "engine/normativa.h"
#include "limits/falha_limites.h"
#include "opacity/repetibilidade.h"
#include "opacity/tentativas_corte.h"
#include "phases/cronometro.h"

namespace fumetra::normframework {

using domain::TResultado;

namespace {

// How long the warning of a repeated acceleration stays on the banner.
constexpr uint32_t kAvisoRepeticaoMs = 4450;

// Expects the number counted from 1, so the peak at index 0 belongs to "vOpac_1".
std::string ParametroAceleracao(uint32_t numero) { return "vOpac_" + std::to_string(numero); }

}  // namespace

// Holds the accelerated speed for TempoMedicao while sampling it. The hold ends on a read error, a
// cleared fLoop, the elapsed time or the first speed result other than rpmOk. That speed result
// goes back through RpmResultado and not through the return value, so the caller has to check
// both.
TResultado TNormativa::MedeRC(TResultadoLocal& RpmResultado, uint32_t Indice, TTemposRPM& Tempos) {
  RpmResultado = TResultadoLocal::rpmOk;
  // The extremes start crossed, so the first valid sample below 7000 sets both. If no sample is
  // valid they stay at 7000 and 0.
  Tempos.RotMin = 7000;
  Tempos.RotMax = 0;
  const std::string texto = GetMensagem("msgMedicaoRC");
  const std::string textoAceleracao = texto + " " + std::to_string(Indice + 1);
  // A negative time would turn into a huge unsigned duration. It becomes 0 instead, and the loop
  // still takes one sample because it tests the time after reading.
  const uint64_t duracao = static_cast<uint64_t>(std::max(LimitesAtuais().EnsaioOpac().TempoMedicao, 0));
  uint32_t instaveis = LimiteLeiturasInstaveis();
  Banner(texto, 0, ContadorRestante(duracao, 0));

  fLoop = true;
  TCronometro cronometro;
  TResultado resultado = TResultado::tErrNone;
  domain::TLeituraEquip amostra;
  for (;;) {
    // Taken before the read, so the last sample starts at or after the full duration: with 1000
    // ms, a sample begun at 990 is followed by another one.
    const uint64_t decorrido = cronometro.Decorrido();
    resultado = LeAmostra(amostra, true);
    if (resultado != TResultado::tErrNone) break;
    bool valida = true;
    RpmResultado = ChecaRpm(amostra.Rpm, TTipoRotacao::rCorte, instaveis, valida);
    // Samples marked as not valid must not widen the range of speeds kept for this acceleration.
    if (valida) {
      Tempos.RotMax = std::max(Tempos.RotMax, amostra.Rpm);
      Tempos.RotMin = std::min(Tempos.RotMin, amostra.Rpm);
    }
    std::string banner = textoAceleracao;
    if (RpmResultado == TResultadoLocal::rpmFora) banner += "\r" + GetMensagem("msgRpmForaFaixa");
    if (RpmResultado == TResultadoLocal::rpmInstavel) banner += "\r" + GetMensagem("msgRpmInstavel");
    Banner(banner, banner == textoAceleracao ? 0 : 251, ContadorRestante(duracao, decorrido));
    if (!fLoop || decorrido >= duracao || RpmResultado != TResultadoLocal::rpmOk) break;
  }
  if (fCallbacks.OnDllPiscaParam) fCallbacks.OnDllPiscaParam(ParametroAceleracao(Indice + 1), false);
  // An interruption outranks a read error met in the same pass.
  return fLoop ? resultado : TResultado::tResLoopInterr;
}

// Appends to the text already in the field, one reason per line, so earlier explanations are kept.
void TNormativa::ExplicaFimDoCiclo(std::string_view chave, uint32_t numero) {
  if (!fValorCampoAdd1.empty()) fValorCampoAdd1 += "\r\n";
  fValorCampoAdd1 += GetMensagem(chave) + " " + std::to_string(numero);
}

// Uses the plain constructor and not SempreValidada, so a validation time of 0 means here that
// arrivals are not timed.
TTentativasCorte TNormativa::TentativasDoCorte(const TLimites& limites) const {
  const TEnsaioOpacidade& ensaio = limites.EnsaioOpac();
  return {ensaio.TentativasChegadasRC, ensaio.TentativasValidacaoRC, limites.TempoMaxAcelValidacao()};
}

// Each round waits for idle, accelerates until the arrival is accepted, holds the speed in MedeRC
// and then reads the peak. The peaks collect in the reading, and AvaliaResultadoOpacidade judges
// them on the way out, also after an error or interruption. Without a reading or test record, or
// with the test already interrupted, it returns tErrNone and changes no verdict.
TResultado TNormativa::MedeOpacidade() {
  TLeituraOficial* leitura = LeituraCorrente();
  if (TesteInterrompido() || !leitura || !fGeral) return TResultado::tErrNone;
  const TEnsaioOpacidade& ensaio = leitura->Limites.EnsaioOpac();
  // Marks the reading as not evaluated. If the cycle ends before a window was judged, the verdict
  // becomes resSemMedicao.
  leitura->VariacaoOpac = kVariacaoNaoAvaliada;
  fLoop = true;

  const auto pisca = [this](uint32_t numero, bool ligado) {
    if (fCallbacks.OnDllPiscaParam) fCallbacks.OnDllPiscaParam(ParametroAceleracao(numero), ligado);
  };
  // The end of the cycle at acceleration `numero` for a cut-off speed missed or reached too late.
  const auto encerraPorCorte = [this](TResultadoTeste resultado, TMotivoRepInterr motivo, std::string_view chave,
                                      uint32_t numero) {
    // Written to the test and not to the reading. AvaliaResultadoOpacidade replaces only
    // resSemMedicao and resAprovado, so this failure or rejection survives the final merge.
    fGeral->Resultado = resultado;
    fGeral->MotivoRepInterr = motivo;
    ExplicaFimDoCiclo(chave, numero);
  };

  TResultado resultado = TResultado::tErrNone;
  domain::TLeituraEquip amostra;
  try {
    // An error in this first read keeps the loop from starting, and the reading is then judged as
    // not measured.
    resultado = fCallbacks.OnDllSolicitaGetDataOpa(amostra, true, true);
    // Built once for the whole cycle, since the count of late arrivals has to carry over from one
    // acceleration to the next.
    TTentativasCorte tentativas = TentativasDoCorte(leitura->Limites);
    uint32_t i = 0;
    while (resultado == TResultado::tErrNone) {
      // The number counts from 1 for names and messages, while i counts from 0 for MedeRC and
      // RegistraOpacidade.
      const uint32_t numero = i + 1;
      pisca(numero, true);
      tentativas.NovaAceleracao();
      TTemposRPM tempos;
      bool mede = false;
      bool encerrado = false;  // the cut-off speed was missed or late too often
      while (!mede && !encerrado && resultado == TResultado::tErrNone) {
        // Repeated attempts also start from idle, so that each arrival time is measured over a
        // complete acceleration.
        resultado = AguardaMLTempo(tempos);
        if (resultado != TResultado::tErrNone) break;
        // The zeros for Min and Max select the accelerated range of the current limits.
        resultado = Acelera(tempos, GetMensagem("msgAguardaSemRpmRC"), GetMensagem("msgAcelereDiesel"), true, 0, 0);
        // Phases entered after the test was interrupted do nothing: the cycle must not spin on them.
        if (resultado != TResultado::tErrNone || !fLoop || TesteInterrompido()) break;
        switch (tentativas.Avalia(tempos)) {
          case TDecisaoCorte::Mede: mede = true; break;
          case TDecisaoCorte::RepeteSemAviso: break;
          case TDecisaoCorte::RepeteNaoAtingida:
          case TDecisaoCorte::RepeteAcimaTempo: {
            // Both repeat decisions share this block. A nonzero Corte means the speed was reached,
            // so the repeat can only be for lateness.
            const bool tarde = tempos.Corte != 0;
            const std::string aviso = GetMensagem(tarde ? "msgRotacaoCorteAcimaTempo" : "msgRotacaoCorteNAtingida");
            // The result feeds the inner loop's condition, so an error while the warning is shown
            // ends the attempts.
            resultado = MantemRotacaoTexto(kAvisoRepeticaoMs, 0, false, false, aviso, TContador::Nenhum,
                                           TTipoRotacao::rCorte, 0, 0);
            break;
          }
          case TDecisaoCorte::NaoAtingida:
            encerraPorCorte(TResultadoTeste::resReprovado, TMotivoRepInterr::repRpmForaFaixa,
                            "msgRotacaoCorteNAtingidaMed", numero);
            encerrado = true;
            break;
          case TDecisaoCorte::AcimaTempo:
            encerraPorCorte(TResultadoTeste::resRejeitado, TMotivoRepInterr::repAcelValidacao,
                            "msgRotacaoCorteAcimaTempoMed", numero);
            encerrado = true;
            break;
        }
      }
      // Reached after a final miss or late arrival, an error or an interruption. The lamp is
      // switched off here because the normal path below is skipped.
      if (!mede) {
        pisca(numero, false);
        break;
      }

      TResultadoLocal rpmResultado = TResultadoLocal::rpmOk;
      resultado = MedeRC(rpmResultado, i, tempos);
      pisca(numero, false);
      // MedeRC reports a cleared fLoop as an error, so an acceleration interrupted during the hold
      // leaves no peak in the reading.
      if (resultado != TResultado::tErrNone) break;
      resultado = fCallbacks.OnDllSolicitaGetDataOpa(amostra, true, true);
      if (resultado != TResultado::tErrNone) break;
      const double pico = amostra.Opacidade.OpacInstPico;
      // Registered and sent before the speed result is checked, so the peak of an acceleration
      // that fails on speed is still on record.
      RegistraOpacidade(amostra.Temp, tempos, i, pico);
      if (fCallbacks.OnDllAtualizaCalculados) {
        const std::array<std::string, 1> nomes{ParametroAceleracao(numero)};
        const std::array<double, 1> valores{pico};
        fCallbacks.OnDllAtualizaCalculados(nomes, valores);
      }
      if (rpmResultado != TResultadoLocal::rpmOk) {
        fGeral->Resultado = TResultadoTeste::resReprovado;
        fGeral->MotivoRepInterr = TMotivoRepInterr::repRpmForaFaixa;
        break;
      }
      // From here i counts the finished accelerations, and i - 1 is the index of the peak just
      // registered.
      ++i;
      if (!fLoop || i >= ensaio.QtdMedicoesMax ||
          AvaliaVariacaoOpacidade(*leitura, ensaio, static_cast<uint16_t>(i - 1))) {
        break;
      }
    }
  } catch (const ELimitesInvalidos&) {
    throw;  // limits that cannot serve the test end it unjudged: no verdict to run
  } catch (const std::exception&) {
    // Other exceptions are not passed on: clearing fLoop makes the method return tResLoopInterr,
    // and the verdict below still runs.
    fLoop = false;
  } catch (...) {
    fLoop = false;
  }
  if (!fLoop) resultado = TResultado::tResLoopInterr;
  AvaliaResultadoOpacidade(*leitura, *fGeral);
  return resultado;
}

}  // namespace fumetra::normframework

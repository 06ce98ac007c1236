/*
 * Writes one record per opacimeter reading: the speed windows, the peaks of each acceleration and
 * the limits, plus the verdict and averages for an official test. SalvaLeiturasOpacidade takes
 * limits from each reading rather than from the test, and turns times from milliseconds to seconds
 * through one helper, so measured and limit times share a unit.
 */
#include "numbers/number_format.h"
#include "results/arquivo_resultado.h"
#include "results/registros_teste.h"
#include "rpm/janelas_rotacao.h"

namespace fumetra::normframework {
namespace {

// Dividing by 1000.0 keeps the fraction: 1500 ms gives 1.5, where integer division would give 1.
double Segundos(uint32_t ms) { return numbers::Round2(ms / 1000.0); }

// A reading whose cycle recorded too few peaks for the repeatability window, or whose window
// was never evaluated, was not measured.
bool MedicaoRealizada(const TLeituraOficial& leitura) {
  // A negative VariacaoOpac marks a window never evaluated, while 0 is a real result. With a
  // minimum of 3, two peaks are too few whatever the variation.
  return leitura.OpacLida.size() >= leitura.Limites.EnsaioOpac().QtdMedicoesMin && leitura.VariacaoOpac >= 0;
}

LimitesML LimitesMLDa(const TLimites& l) {
  return {l.MLMin(), l.MLMax(), l.MLLimInf(), l.MLLimSup(), l.TipoToleranciaML()};
}

void GravaAceleracoes(ArquivoResultado& f, size_t r, const std::vector<TOpacidadeLida>& picos) {
  for (size_t i = 0; i < picos.size(); ++i) {
    // Field numbers start at 1, so the first peak goes to opac_1, acel_1 and so on. The template
    // must have a set of fields for each peak, or the write throws.
    const std::string n = std::to_string(i + 1);
    const TOpacidadeLida& pico = picos[i];
    f.Real(r, "opac_" + n, pico.Valor);
    f.Real(r, "acel_" + n, Segundos(pico.TemposRPM.ChegadaRMAC));
    f.Real(r, "rpm_max_" + n, pico.TemposRPM.RotMax);
    f.Real(r, "rpm_min_" + n, pico.TemposRPM.RotMin);
    f.Real(r, "temp_" + n, pico.Temp);
  }
}

}  // namespace

void SalvaLeiturasOpacidade(const std::string& arquivo, TesteEmGravacao& teste, uint32_t codigo) {
  ArquivoResultado f(arquivo);
  const bool oficial = teste.Oficial();
  for (const auto& leitura : teste.leituras) {
    const TLimites& limites = leitura->Limites;
    const size_t r = f.NovoRegistro(codigo);
    // The idle window is worked out from the limits together with the idle speed registered for
    // the test, unlike the cut-off window below, which is copied from the limits.
    f.Inteiro(r, "ml_min", JanelaMLMin(LimitesMLDa(limites), teste.rpmRegistradoML));
    f.Inteiro(r, "ml_max", JanelaMLMax(LimitesMLDa(limites), teste.rpmRegistradoML));
    f.Inteiro(r, "rc_min", limites.RCMin());
    f.Inteiro(r, "rc_max", limites.RCMax());
    if (oficial) {
      f.Texto(r, "resultado", MedicaoRealizada(*leitura) ? teste.textos.Resultado(leitura->Geral.Resultado)
                                                         : teste.textos.Mensagem("msgMedicaoNRealizada"));
      f.Inteiro(r, "escap", leitura->Escapamento + 1);
    }
    GravaAceleracoes(f, r, leitura->OpacLida);
    if (oficial) {
      f.Real(r, "opac_media", leitura->MediaOpac);
      // The negative mark must not reach the report as a number, so -1 is stored as 0; the verdict
      // text above tells that nothing was measured.
      f.Real(r, "var_obtida", leitura->VariacaoOpac < 0 ? 0 : leitura->VariacaoOpac);
    }
    f.Real(r, "opac_lim", limites.OpacMax());
    f.Real(r, "var_lim", limites.EnsaioOpac().VariacaoMax);
    f.Real(r, "acel_lim", Segundos(limites.TempoMaxAcelValidacao()));
  }
  f.GravaComCK(codigo);
}

}  // namespace fumetra::normframework

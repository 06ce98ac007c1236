/*
 * Writes one record per reading of the gas analyser, with the accelerated sample under "ma_", the
 * idle one under "ml_" and the limits that applied. SalvaLeiturasGases decides which samples a
 * record gets, while the writer object from teste.Escrita() decides the verdict text, the speed
 * stored and whether lambda and NOx fields exist. The file is stamped and replaced once, after the
 * last reading.
 */
#include "results/arquivo_resultado.h"
#include "results/campos_gases.h"
#include "results/escrita_resultados.h"
#include "results/registros_teste.h"

namespace fumetra::normframework {
namespace {

// One speed's sample: the five gases, the computed values, the stored speed and temperature.
void GravaAmostra(ArquivoResultado& f, size_t r, std::string_view prefixo, const TGasesCalculados& g,
                  uint32_t rpm, const TRpm& rpms, uint32_t temperatura, bool comLambda) {
  GravaGasesCalculados(f, r, prefixo, g, comLambda);
  // Builds the field name from the speed's prefix, so "ma_" and "rpm" give "ma_rpm" and one
  // function serves both speeds.
  const auto campo = [&](std::string_view nome) { return std::string(prefixo) + std::string(nome); };
  f.Inteiro(r, campo("rpm"), rpm);
  f.Inteiro(r, campo("rpm_min_lido"), rpms.MinLido());
  f.Inteiro(r, campo("rpm_max_lido"), rpms.MaxLido());
  f.Inteiro(r, campo("temp"), temperatura);
}

bool TemAcelerada(TCategoriaVeiculo tipo) {
  return tipo == TCategoriaVeiculo::Carro || tipo == TCategoriaVeiculo::Utilitario ||
         tipo == TCategoriaVeiculo::Caminhao;
}

void GravaLimites(ArquivoResultado& f, size_t r, const TLimites& limites, bool comLambda) {
  TTabelaLimite ml;
  // ReadTabela fills ml, so it must run before the fields below. The gas limits come from the idle
  // table; the dilution pair comes from Diluicao().
  limites.ReadTabela(TTipoRotacao::rML, ml);
  f.Real(r, "fdil_lim", limites.Diluicao().FatorMax);
  f.Real(r, "dil_lim", limites.Diluicao().DiluicaoMin);
  f.Real(r, "hcc_lim", ml.HCcMax);
  f.Real(r, "coc_lim", ml.COcMax);
  f.Real(r, "hc_lim", ml.HCMax);
  f.Real(r, "co_lim", ml.COMax);
  f.Real(r, "o2_lim", ml.O2Max);
  // The fields below belong to layouts with lambda and NOx. Writing them to a template that lacks
  // them would throw, hence the early return.
  if (!comLambda) return;
  f.Real(r, "dil_lim_min", ml.DilMin);
  f.Real(r, "dil_lim_max", ml.DilMax);
  f.Real(r, "nox_lim_min", ml.NOxMin);
  f.Real(r, "nox_lim_max", ml.NOxMax);
  f.Real(r, "lambda_lim", ml.LambdaMax);
}

}  // namespace

std::string TEscritaResultados::ResultadoDaLeitura(const TesteEmGravacao& teste, const TGeral& g) const {
  // When the average of the exhausts is judged, a single reading with valid speed shows dashes if
  // it passed or was interrupted for gas repetition, since its own verdict is not the final one.
  // Any other case, such as an invalid speed, keeps its verdict text.
  if (teste.limitesOfMediaEscap && g.Rpm.Resultado == TResultadoLocal::rpmOk &&
      (g.MotivoRepInterr == TMotivoRepInterr::repGases || g.Resultado == TResultadoTeste::resAprovado)) {
    return "---";
  }
  return teste.textos.Resultado(g.Resultado);
}

uint32_t TEscritaResultados::RpmDaFase(const TesteEmGravacao&, const TRpm& rpm, TTipoRotacao tipo) const {
  // Any type other than rMA is answered with the idle speed.
  return tipo == TTipoRotacao::rMA ? rpm.LastValidMA : rpm.LastValidML;
}

void SalvaLeiturasGases(const std::string& arquivo, TesteEmGravacao& teste, uint32_t codigo) {
  ArquivoResultado f(arquivo);
  const TEscritaResultados& escrita = teste.Escrita();
  const bool comLambda = escrita.CamposLambdaENOx();
  const bool oficial = teste.Oficial();
  const TCategoriaVeiculo tipo = teste.selVeic.Tipo();
  for (const auto& leitura : teste.leituras) {
    // A reference, so the temperatures set to 0 below stay changed in the test itself after the
    // save, not just in the file.
    TGeral& g = leitura->Geral;
    if (!teste.tempEnabled) {
      // The file shows 0 °C for temperatures that were typed rather than measured.
      if (oficial && TemAcelerada(tipo)) g.TempMedidoMA = 0;
      g.TempMedidoML = 0;
    }
    const size_t r = f.NovoRegistro(codigo);
    if (oficial) {
      f.Texto(r, "resultado", escrita.ResultadoDaLeitura(teste, g));
      f.Texto(r, "combust", leitura->Combustivel.Descricao);
      f.Inteiro(r, "escap", leitura->Escapamento + 1);
    }
    // An official reading without measurement gets no sample fields. A continuous one is not held
    // to that verdict, so Lidos() alone decides for it.
    const bool medida = g.Resultado != TResultadoTeste::resSemMedicao || !oficial;
    if (medida && tipo != TCategoriaVeiculo::Moto && leitura->GasesCalculadosMA.Lidos()) {
      GravaAmostra(f, r, "ma_", leitura->GasesCalculadosMA, escrita.RpmDaFase(teste, g.Rpm, TTipoRotacao::rMA), g.Rpm,
                   g.TempMedidoMA, comLambda);
    }
    if (medida && leitura->GasesCalculadosML.Lidos()) {
      GravaAmostra(f, r, "ml_", leitura->GasesCalculadosML, escrita.RpmDaFase(teste, g.Rpm, TTipoRotacao::rML), g.Rpm,
                   g.TempMedidoML, comLambda);
    }
    // Written even for a reading without samples, so the record still shows what it would have
    // been judged against.
    GravaLimites(f, r, leitura->Limites, comLambda);
  }
  f.GravaComCK(codigo);
}

}  // namespace fumetra::normframework

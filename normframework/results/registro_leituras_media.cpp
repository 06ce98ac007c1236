#include <algorithm>

#include "results/arquivo_resultado.h"
#include "results/campos_gases.h"
#include "results/escrita_resultados.h"
#include "results/modelos_rel.h"
#include "results/registros_teste.h"
#include "results/result_store_layout.h"

namespace fumetra::normframework {
namespace {

// The fuel an average was taken with; else the vehicle's fuel at that position; null when neither
// is known.
const config::TCombustivel* CombustivelDaMedia(const TesteEmGravacao& teste, const TMediaGasesEscapamentos* media,
                                               size_t indice) {
  if (media) {
    for (const TGasesCalculadosMedia* lista : {&media->FMediaML, &media->FMediaMA}) {
      if (lista->Combustivel) return lista->Combustivel;
    }
  }
  return teste.selVeic.Combustiveis().Comb(static_cast<int>(indice));
}

// The mean of one speed's samples, with the fuel its computed values need: a speed without
// samples has means of 0 and never had a fuel of its own.
TGasesCalculados MediaDaRotacao(const TGasesCalculadosMedia& lista, const config::TCombustivel& combustivel) {
  TGasesCalculados media = lista.Calculados();
  if (!media.CombustivelAtual()) media.SetCombustivelAtual(&combustivel);
  return media;
}

}  // namespace

std::string_view TEscritaResultados::ModeloMedia(const TesteEmGravacao& teste) const {
  return teste.Oficial() && teste.JulgaMediaEscapamentos() ? "leituras_media_k7.xml" : "";
}

void TEscritaResultados::SalvaLeiturasMedia(const std::string& pastaTeste, const std::string& pastaModelos,
                                            TesteEmGravacao& teste, uint32_t codigo) const {
  const std::string_view modelo = ModeloMedia(teste);
  if (modelo.empty()) return;
  if (!CopiaModelo(pastaModelos, modelo, pastaTeste, results::kLeiturasMedia, teste.modelosFalhos)) return;
  ArquivoResultado f(pastaTeste + "\\" + std::string(results::kLeiturasMedia));
  const size_t combustiveis = std::max<size_t>({static_cast<size_t>(teste.selVeic.Combustiveis().Count()),
                                                teste.mediasEscapamentos.size(), 1});
  const bool acelerada = teste.selVeic.Tipo() != TCategoriaVeiculo::Moto;
  const TMediaGasesEscapamentos semAmostras;
  for (size_t i = 0; i < combustiveis; ++i) {
    // A fuel never measured (the test ended before it) has no average: its record says so, and its
    // means are those of no sample.
    const TMediaGasesEscapamentos* media = i < teste.mediasEscapamentos.size() ? &teste.mediasEscapamentos[i] : nullptr;
    const config::TCombustivel* combustivel = CombustivelDaMedia(teste, media, i);
    const size_t r = f.NovoRegistro(codigo);
    f.Texto(r, "resultado", teste.textos.Resultado(media ? media->Resultado() : TResultadoTeste::resSemMedicao));
    f.Texto(r, "combust", combustivel ? combustivel->Descricao : std::string());
    // Without any fuel (a vehicle answered without one) there is nothing to compute the values on.
    if (!combustivel) continue;
    const TMediaGasesEscapamentos& medias = media ? *media : semAmostras;
    // The accelerated means always (but for a motorcycle), the idle ones when the idle average
    // holds samples.
    if (acelerada) GravaGasesCalculados(f, r, "ma_", MediaDaRotacao(medias.FMediaMA, *combustivel), CamposLambdaENOx());
    if (medias.FMediaML.Count() > 0) {
      GravaGasesCalculados(f, r, "ml_", MediaDaRotacao(medias.FMediaML, *combustivel), CamposLambdaENOx());
    }
  }
  f.GravaComCK(codigo);
}

}  // namespace fumetra::normframework

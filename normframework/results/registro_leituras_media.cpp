#include <algorithm>

#include "results/arquivo_resultado.h"
#include "results/campos_gases.h"
#include "results/escrita_resultados.h"
#include "results/modelos_rel.h"
#include "results/registros_teste.h"
#include "results/result_store_layout.h"

namespace fumetra::normframework {
namespace {

// The fuel an average was taken with; else the vehicle's fuel at that position.
std::string DescricaoDoCombustivel(const TesteEmGravacao& teste, const TMediaGasesEscapamentos* media, size_t indice) {
  if (media) {
    for (const TGasesCalculadosMedia* lista : {&media->FMediaML, &media->FMediaMA}) {
      if (lista->Combustivel) return lista->Combustivel->Descricao;
    }
  }
  const config::TCombustivel* doVeiculo = teste.selVeic.Combustiveis().Comb(static_cast<int>(indice));
  return doVeiculo ? doVeiculo->Descricao : std::string();
}

}  // namespace

void TEscritaResultados::SalvaLeiturasMedia(const std::string& pastaTeste, const std::string& pastaModelos,
                                            TesteEmGravacao& teste, uint32_t codigo) const {
  if (!teste.Oficial() || !teste.JulgaMediaEscapamentos()) return;
  if (!CopiaModelo(pastaModelos, "leituras_media_k7.xml", pastaTeste, results::kLeiturasMedia)) return;
  ArquivoResultado f(pastaTeste + "\\" + std::string(results::kLeiturasMedia));
  const size_t combustiveis = std::max<size_t>({static_cast<size_t>(teste.selVeic.Combustiveis().Count()),
                                                teste.mediasEscapamentos.size(), 1});
  const bool acelerada = teste.selVeic.Tipo() != TCategoriaVeiculo::Moto;
  for (size_t i = 0; i < combustiveis; ++i) {
    // A fuel never measured (the test ended before it) has no average: its record says so.
    const TMediaGasesEscapamentos* media = i < teste.mediasEscapamentos.size() ? &teste.mediasEscapamentos[i] : nullptr;
    const size_t r = f.NovoRegistro(codigo);
    f.Texto(r, "resultado", teste.textos.Resultado(media ? media->Resultado() : TResultadoTeste::resSemMedicao));
    f.Texto(r, "combust", DescricaoDoCombustivel(teste, media, i));
    if (!media) continue;
    if (acelerada && media->FMediaMA.Count() > 0) {
      GravaGasesCalculados(f, r, "ma_", media->FMediaMA.Calculados(), CamposLambdaENOx());
    }
    if (media->FMediaML.Count() > 0) GravaGasesCalculados(f, r, "ml_", media->FMediaML.Calculados(), CamposLambdaENOx());
  }
  f.GravaComCK(codigo);
}

}  // namespace fumetra::normframework

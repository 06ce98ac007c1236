// The newest generation's values of the operations that a framework generation may own: the
// vehicle categories it knows (step lists, texts, checklist folders, continuous gauge) and how it
// reads its limits, writes its results and keeps its vehicle answers.
#include "engine/normativa.h"
#include "limits/leitura_limites.h"
#include "results/escrita_resultados.h"
#include "selection/controla_selecionador.h"
#include "selveic/chaves_sel_veic.h"

namespace fumetra::normframework {

std::string TNormativa::SequenciaDaCategoria(TCategoriaVeiculo categoria) const {
  return CategoriaDaGeracao(categoria) ? SequenciaDaCategoriaAtual(categoria) : std::string();
}

std::string_view TNormativa::ChaveVeiculo(TCategoriaVeiculo categoria) const {
  if (!CategoriaDaGeracao(categoria)) return {};
  switch (categoria) {
    case TCategoriaVeiculo::Carro: return "veicCarro";
    case TCategoriaVeiculo::Moto: return "veicMoto";
    case TCategoriaVeiculo::Utilitario: return "veicUtilitario";
    case TCategoriaVeiculo::Caminhao: return "veicCaminhao";
    // A diesel test's vehicle type stays empty in its records; its fuel names it.
    case TCategoriaVeiculo::Diesel: break;
  }
  return {};
}

std::string_view TNormativa::PastaInspecao(TCategoriaVeiculo categoria) const {
  if (!CategoriaDaGeracao(categoria)) return "\\";
  switch (categoria) {
    case TCategoriaVeiculo::Carro: return "\\Carro\\";
    case TCategoriaVeiculo::Moto: return "\\Moto\\";
    case TCategoriaVeiculo::Utilitario: return "\\Utilitario\\";
    case TCategoriaVeiculo::Caminhao: return "\\Caminhao\\";
    case TCategoriaVeiculo::Diesel: break;
  }
  return "\\";
}

TFaixaContinuo TNormativa::FaixaRpmContinuo(TCategoriaVeiculo categoria) const {
  if (!CategoriaDaGeracao(categoria)) return TFaixaContinuo::Nenhuma;
  switch (categoria) {
    case TCategoriaVeiculo::Moto: return TFaixaContinuo::MarchaLenta;
    case TCategoriaVeiculo::Carro:
    case TCategoriaVeiculo::Utilitario:
    case TCategoriaVeiculo::Caminhao: return TFaixaContinuo::AteAcelerada;
    case TCategoriaVeiculo::Diesel: break;
  }
  return TFaixaContinuo::Nenhuma;
}

const TLeituraLimites& TNormativa::LeituraLimites() const { return LeituraLimitesAtual(); }
const TEscritaResultados& TNormativa::EscritaResultados() const { return EscritaResultadosAtual(); }
const TChavesSelVeic& TNormativa::ChavesSelVeic() const { return ChavesSelVeicAtual(); }

}  // namespace fumetra::normframework

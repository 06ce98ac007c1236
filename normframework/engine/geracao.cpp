/*
 * Turns a vehicle category into its step section and message key, passes the averages file on to
 * the results code, and holds the shared default generation.
 */
#include "engine/geracao.h"

#include "results/registros_teste.h"

namespace fumetra::normframework {

std::string TGeracao::SequenciaDaCategoria(TCategoriaVeiculo categoria) const {
  switch (categoria) {
    case TCategoriaVeiculo::Carro: return "SequenciaCarro";
    case TCategoriaVeiculo::Moto: return "SequenciaMoto";
    case TCategoriaVeiculo::Utilitario: return "SequenciaUtilitario";
    case TCategoriaVeiculo::Caminhao: return "SequenciaCaminhao";
    // Diesel has no section, so it leaves the switch and reaches the empty return.
    case TCategoriaVeiculo::Diesel: break;
  }
  return {};
}

std::string_view TGeracao::ChaveVeiculo(TCategoriaVeiculo categoria) const {
  switch (categoria) {
    case TCategoriaVeiculo::Carro: return "veicCarro";
    case TCategoriaVeiculo::Moto: return "veicMoto";
    case TCategoriaVeiculo::Utilitario: return "veicUtilitario";
    case TCategoriaVeiculo::Caminhao: return "veicCaminhao";
    case TCategoriaVeiculo::Diesel: break;
  }
  return {};
}

void TGeracao::SalvaLeiturasMedia(const std::string& pastaTeste, const std::string& pastaModelos,
                                  TesteEmGravacao& teste, uint32_t codigo) const {
  // The namespace qualifier selects the free function; the bare name would find this method and
  // recurse without end.
  normframework::SalvaLeiturasMedia(pastaTeste, pastaModelos, teste, codigo);
}

const TGeracao& GeracaoAtual() {
  // Built on the first call; callers share this one constant object.
  static const TGeracao geracao;
  return geracao;
}

}  // namespace fumetra::normframework

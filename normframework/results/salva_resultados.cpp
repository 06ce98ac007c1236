#include "results/salva_resultados.h"

#include "datapacket/packet_reader.h"
#include "fs/file_io.h"
#include "paths/path_resolver.h"
#include "results/arquivo_resultado.h"
#include "results/escrita_resultados.h"
#include "results/informacoes.h"
#include "results/modelos_rel.h"
#include "results/registros_teste.h"
#include "results/result_store_layout.h"

namespace fumetra::normframework {
namespace {

std::string Em(const std::string& pasta, std::string_view arquivo) { return pasta + "\\" + std::string(arquivo); }

// The continuous folder is about to be rewritten: its index record goes first, so that a save
// that fails half-way leaves no record pointing at a folder in between two tests.
void RetiraRegistroContinuo(const std::string& indice) {
  if (!fs::FileExists(paths::Resolve(indice))) return;
  ArquivoResultado arquivo(indice);
  if (arquivo.DescartadosCodigoZero() > 0) arquivo.Grava();
}

uint32_t CodigoDoTeste(const TesteEmGravacao& teste, const std::string& indice) {
  if (!teste.Oficial()) return 0;
  return ProximoCodigo(datapacket::LoadDataPacket(indice));
}

}  // namespace

const TEscritaResultados& TesteEmGravacao::Escrita() const { return escrita ? *escrita : EscritaResultadosAtual(); }

std::string GetDirResultadoTeste(const TesteEmGravacao& teste) {
  const std::string resultados = teste.conf.DirResultados();
  if (!teste.Oficial()) return Em(resultados, results::kPastaContinuo);
  return Em(resultados, results::PastaTesteOficial(teste.selVeic.Placa(), teste.geral.DataHora));
}

uint32_t SalvaResultados(TesteEmGravacao& teste) {
  config::TConfGeral& conf = teste.conf;
  teste.geral.DataHora = teste.agora;
  const TEscritaResultados& escrita = teste.Escrita();
  escrita.MontaInformacoes(teste);

  const std::string pasta = GetDirResultadoTeste(teste);
  const std::string indice = Em(conf.DirResultados(), results::kIndice);
  if (!teste.Oficial()) RetiraRegistroContinuo(indice);
  const std::string modelos = escrita.PastaModelos(teste);
  CopiaModelosRel(pasta, modelos, indice, conf.Equipamento());
  const uint32_t codigo = CodigoDoTeste(teste, indice);
  teste.geral.Codigo = codigo;

  if (teste.Oficial()) escrita.ConsolidaTeste(teste);
  SalvaGeral(Em(pasta, results::kGeral), teste, codigo);
  SalvaInspecao(Em(pasta, results::kInspecao), teste, codigo);
  if (conf.Equipamento() == domain::TEquipamento::eqK7) {
    SalvaLeiturasGases(Em(pasta, results::kLeituras), teste, codigo);
    if (teste.limitesOfMediaEscap) escrita.SalvaLeiturasMedia(pasta, modelos, teste, codigo);
  } else {
    SalvaLeiturasOpacidade(Em(pasta, results::kLeituras), teste, codigo);
    AcrescentaSemRotacaoCorte(teste);
  }
  SalvaInfo(Em(pasta, results::kInfo), teste, codigo);
  SalvaGeral(indice, teste, codigo);

  if (teste.showResultado) teste.showResultado(codigo);
  teste.geral.Resultado = TResultadoTeste::resFinalizado;
  return codigo;
}

}  // namespace fumetra::normframework

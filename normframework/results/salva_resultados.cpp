#include "results/salva_resultados.h"

#include <optional>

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

// The index as the save finds it: its records (none when it does not exist yet), or why it
// cannot be read.
struct IndiceLido {
  std::optional<datapacket::DataPacket> pacote;
  std::optional<std::string> erro;
};
IndiceLido LeIndice(const std::string& indice) {
  const std::string nativo = paths::Resolve(indice);
  if (!fs::FileExists(nativo) && !fs::DirectoryExists(nativo)) return {};
  try {
    return {datapacket::LoadDataPacket(indice), std::nullopt};
  } catch (const datapacket::DataPacketError& erro) {
    return {std::nullopt, std::string(erro.what())};
  }
}

uint32_t CodigoDoTeste(const TesteEmGravacao& teste, const IndiceLido& lido) {
  if (!teste.Oficial()) return 0;
  if (lido.erro) return ProximoCodigoPelasPastas(teste.conf.DirResultados());
  return lido.pacote ? ProximoCodigo(*lido.pacote) : 1;
}

std::string TesteGravadoEm(const TesteEmGravacao& teste, const std::string& pasta) {
  return teste.textos.Mensagem("msgTesteGravadoEm") + " " + paths::Resolve(pasta);
}

// The measured test is kept in its folder; the operator learns that the index is damaged, where
// it lies and where the test is.
void AvisaIndiceIlegivel(const TesteEmGravacao& teste, const std::string& indice, const std::string& pasta) {
  if (!teste.avisaErro) return;
  teste.avisaErro(teste.textos.Mensagem("msgIndiceDanificado") + "\r" + paths::Resolve(indice) + "\r" +
                  TesteGravadoEm(teste, pasta));
}

// The test was written whole; the operator learns which templates could not serve, and why.
void AvisaModelosFalhos(const TesteEmGravacao& teste, const std::string& pasta) {
  if (teste.modelosFalhos.empty() || !teste.avisaErro) return;
  std::string texto = teste.textos.Mensagem("msgModeloResultadoFalhou");
  for (const TFalhaModelo& falha : teste.modelosFalhos) texto += "\r" + falha.Modelo + ": " + falha.Motivo;
  teste.avisaErro(texto + "\r" + TesteGravadoEm(teste, pasta));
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
  teste.modelosFalhos.clear();
  const TEscritaResultados& escrita = teste.Escrita();
  escrita.MontaInformacoes(teste);

  const std::string pasta = GetDirResultadoTeste(teste);
  const std::string indice = Em(conf.DirResultados(), results::kIndice);
  // An index that cannot be read is left as it is (nothing more of it is lost); the test goes into
  // its folder all the same, under a code no stored test has.
  const IndiceLido lido = LeIndice(indice);
  const bool indiceLegivel = !lido.erro;
  if (!teste.Oficial() && indiceLegivel) RetiraRegistroContinuo(indice);
  const std::string modelos = escrita.PastaModelos(teste);
  CopiaModelosRel(pasta, ModelosDaPasta(teste), indice, teste.modelosFalhos);
  const uint32_t codigo = CodigoDoTeste(teste, lido);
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
  if (!indiceLegivel) {
    // The host finds a report through the index: it is not asked to show this one.
    AvisaIndiceIlegivel(teste, indice, pasta);
    AvisaModelosFalhos(teste, pasta);
    teste.geral.Resultado = TResultadoTeste::resFinalizado;
    return codigo;
  }
  // With the index record in place the test is saved: what fails after it is said, not thrown.
  std::optional<std::string> naoConfirmado;
  try {
    SalvaGeral(indice, teste, codigo);
  } catch (const datapacket::DataPacketNotFlushed& erro) {
    naoConfirmado = erro.what();
  }

  if (teste.showResultado) teste.showResultado(codigo);
  teste.geral.Resultado = TResultadoTeste::resFinalizado;
  AvisaModelosFalhos(teste, pasta);
  if (naoConfirmado && teste.avisaErro) {
    teste.avisaErro(teste.textos.Mensagem("msgGravacaoNaoConfirmada") + "\r" + *naoConfirmado);
  }
  return codigo;
}

}  // namespace fumetra::normframework

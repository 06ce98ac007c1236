#include "limits/arquivos_limites.h"

#include "fs/file_io.h"
#include "ini/ini_document.h"
#include "limits/leitura_limites.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"
#include "text/encoding.h"

namespace fumetra::normframework {
namespace {

using domain::TEquipamento;

TFalhaLimites FalhaLimites(TMotivoFalhaLimites motivo, const std::string& arquivo, std::string detalhe = {}) {
  TFalhaLimites falha;
  falha.Motivo = motivo;
  falha.Arquivo = arquivo;
  falha.Detalhe = std::move(detalhe);
  return falha;
}

// A limits file as the check finds it: its native path and its contents, or why it has none.
struct TArquivoLido {
  std::string Nativo;
  std::optional<ini::IniDocument> Documento;
  std::optional<TFalhaLimites> Falha;
};

TArquivoLido Le(const std::string& caminho) {
  TArquivoLido lido{paths::Resolve(caminho), std::nullopt, std::nullopt};
  const std::optional<std::string> bytes = fs::ReadWholeFile(lido.Nativo);
  if (bytes) {
    lido.Documento.emplace(text::DecodeFileText(*bytes).utf8);
    return lido;
  }
  const bool existe = fs::FileExists(lido.Nativo) || fs::DirectoryExists(lido.Nativo);
  lido.Falha =
      FalhaLimites(existe ? TMotivoFalhaLimites::ArquivoIlegivel : TMotivoFalhaLimites::ArquivoAusente, lido.Nativo);
  return lido;
}

// Garbage or an empty file: not one section holds a key.
bool TemSecao(const ini::IniDocument& documento) {
  for (const ini::IniDocument::Section& secao : documento.Sections()) {
    if (!secao.keys.empty()) return true;
  }
  return false;
}

// The faults of one reading's limits, once its files are loaded.
std::optional<TFalhaLimites> VerificaLeitura(const TAmbienteLimites& ambiente, const TVeiculoLimites& veiculo,
                                             const TArquivoLido& geral, const TArquivoLido* tabela,
                                             const std::function<TRotacoesDoTeste(const TLimites&)>& rotacoes) {
  TLimites limites;
  TNotasLimites notasGeral;
  TNotasLimites notasTabela;
  limites.CarregaLimites(&*geral.Documento, tabela ? &*tabela->Documento : nullptr, veiculo, ambiente, &notasGeral,
                         &notasTabela);
  if (notasGeral.ValorInvalido) {
    return FalhaLimites(TMotivoFalhaLimites::ValorNaoNumerico, geral.Nativo, *notasGeral.ValorInvalido);
  }
  if (tabela) {
    if (notasTabela.ValorInvalido) {
      return FalhaLimites(TMotivoFalhaLimites::ValorNaoNumerico, tabela->Nativo, *notasTabela.ValorInvalido);
    }
    // The search starts at Limite1 and stops at the first missing or empty section.
    const bool buscou = LeituraDoAmbiente(ambiente).TemRotinaDeBusca(limites.BuscaLimites());
    if (buscou && !tabela->Documento->SectionExists("Limite1")) {
      return FalhaLimites(TMotivoFalhaLimites::SemSecaoLimite, tabela->Nativo);
    }
  }
  const bool analisadorGases = ambiente.Equipamento == TEquipamento::eqK7;
  const std::optional<TFalhaLimites> janela = JanelaInatingivel(limites, analisadorGases, rotacoes(limites));
  // The gas analyser's windows are the general file's; the opacimeter's are the typed speeds.
  if (janela && analisadorGases) return janela->ComArquivo(geral.Nativo);
  if (janela) return janela;
  // The opacimeter judges the reading against the vehicle's opacity limit: without one above 0 any
  // smoke at all would fail it.
  if (!analisadorGases && !(limites.OpacMax() > 0)) {
    return FalhaLimites(TMotivoFalhaLimites::OpacidadeSemLimite, {}, numbers::FormatGeneral(limites.OpacMax()));
  }
  return std::nullopt;
}

}  // namespace

std::string NomeTabelaLimites(int32_t codigoCombustivel) {
  return "Limites_Comb" + std::to_string(codigoCombustivel) + ".ini";
}

std::optional<std::string> CaminhoLimites(const TAmbienteLimites& ambiente, TCategoriaVeiculo categoria,
                                          std::string_view arquivo) {
  const auto pasta = LeituraDoAmbiente(ambiente).PastaCategoria(ambiente.Equipamento, categoria);
  if (!pasta || ambiente.DiretorioNorma.empty()) return std::nullopt;
  return ambiente.DiretorioNorma + "\\" + std::string(*pasta) + "\\" + std::string(arquivo);
}

std::optional<TFalhaLimites> JanelaInatingivel(const TLimites& limites, bool analisadorGases,
                                               TRotacoesDoTeste rotacoes) {
  const auto falha = [](TTipoRotacao rotacao, uint32_t min, uint32_t max) -> std::optional<TFalhaLimites> {
    if (JanelaAtingivel(min, max)) return std::nullopt;
    return FalhaJanela(rotacao, min, max);
  };
  if (rotacoes.MarchaLenta) {
    if (auto f = falha(TTipoRotacao::rML, limites.MLMin(), limites.MLMax())) return f;
  }
  if (!rotacoes.Acelerada) return std::nullopt;
  // The accelerated window of a diesel reading is its cut-off window.
  return falha(analisadorGases ? TTipoRotacao::rMA : TTipoRotacao::rCorte, limites.MAMin(), limites.MAMax());
}

std::optional<TFalhaLimites> VerificaLimitesDoTeste(const TAmbienteLimites& ambiente, const TVeiculoLimites& veiculo,
                                                    const std::vector<int32_t>& codigosCombustivel,
                                                    const std::function<TRotacoesDoTeste(const TLimites&)>& rotacoes) {
  const std::optional<std::string> caminhoGeral = CaminhoLimites(ambiente, veiculo.Tipo, kLimitesGeral);
  if (!caminhoGeral) return std::nullopt;  // no category folder: the readings read no file
  const TArquivoLido geral = Le(*caminhoGeral);
  if (geral.Falha) return geral.Falha;
  if (!TemSecao(*geral.Documento)) return FalhaLimites(TMotivoFalhaLimites::GeralSemSecao, geral.Nativo);
  if (ambiente.Equipamento != TEquipamento::eqK7) return VerificaLeitura(ambiente, veiculo, geral, nullptr, rotacoes);
  for (const int32_t codigo : codigosCombustivel) {
    const TArquivoLido tabela = Le(*CaminhoLimites(ambiente, veiculo.Tipo, NomeTabelaLimites(codigo)));
    if (tabela.Falha) return tabela.Falha;
    if (auto falha = VerificaLeitura(ambiente, veiculo, geral, &tabela, rotacoes)) return falha;
  }
  return std::nullopt;
}

}  // namespace fumetra::normframework

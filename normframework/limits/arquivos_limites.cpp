#include "limits/arquivos_limites.h"

#include <array>

#include "fs/file_io.h"
#include "limits/leitura_limites.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"
#include "text/case_fold.h"
#include "text/encoding.h"

namespace fumetra::normframework {
namespace {

using domain::TEquipamento;

enum class TipoValor { Texto, Inteiro, Real };

// The sections of Limites_Geral.ini the loaders read (any generation); others are not looked at.
constexpr std::array<std::string_view, 16> kSecoesGeral = {
    "Diluicao",      "LimitesGeral", "EnsaioMA",   "EnsaioML",      "Rotacao",     "FumacaPreta",
    "PreTeste",      "Teste",        "Desaceleracao", "Aceleracao", "EnsaioOpac",  "LimpesaDiesel",
    "Temperatura",   "HCGeral",      "Rotinas",    "Recalcular"};

bool Igual(std::string_view a, std::string_view b) { return text::EqualsIgnoreCase(a, b); }

bool ComPrefixo(std::string_view nome, std::string_view prefixo) {
  return nome.size() >= prefixo.size() && Igual(nome.substr(0, prefixo.size()), prefixo);
}

// How the loaders read a key of Limites_Geral.ini: texts are messages, the search routine and the
// recalculation formula; reals the dilution factor, the CO2 minimum and the opacity spread; every
// other key is a whole number (Booleans included).
TipoValor TipoGeral(std::string_view secao, std::string_view chave) {
  if ((Igual(secao, "FumacaPreta") || Igual(secao, "Temperatura") || Igual(secao, "LimpesaDiesel")) &&
      ComPrefixo(chave, "Msg")) {
    return TipoValor::Texto;
  }
  if (Igual(secao, "Rotinas") || (Igual(secao, "Recalcular") && Igual(chave, "O2"))) return TipoValor::Texto;
  if ((Igual(secao, "Diluicao") && Igual(chave, "FatorMax")) || Igual(secao, "LimitesGeral") ||
      (Igual(secao, "EnsaioOpac") && Igual(chave, "VariacaoMax"))) {
    return TipoValor::Real;
  }
  return TipoValor::Inteiro;
}

// A key of a Limite<n> section: the search keys and the HC ceilings are whole numbers, the limits
// are reals.
TipoValor TipoTabela(std::string_view chave) {
  static constexpr std::array<std::string_view, 11> kInteiros = {
      "AnoMin", "AnoMax", "CilMin", "CilMax", "Tempos", "NacImport", "AltitudeMin", "AltitudeMax",
      "Catalisador", "HCMaxEquip", "HCMaxDescont"};
  for (std::string_view inteiro : kInteiros) {
    if (Igual(chave, inteiro)) return TipoValor::Inteiro;
  }
  return TipoValor::Real;
}

bool EhNumero(TipoValor tipo, const std::string& valor) {
  if (tipo == TipoValor::Texto || valor.empty()) return true;
  return tipo == TipoValor::Inteiro ? numbers::ParseInt32(valor).has_value() : numbers::ParseReal(valor).has_value();
}

bool SecaoDeTabela(std::string_view nome) {
  if (!ComPrefixo(nome, "Limite") || nome.size() == 6) return false;
  for (const char c : nome.substr(6)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The first value of the sections chosen whose key the loaders read as a number and which is not
// one. The first occurrence of a key counts, as for the loaders.
template <class Secao, class Tipo>
std::optional<TFalhaLimites> PrimeiroValorNaoNumerico(const ini::IniDocument& doc, Secao secaoLida, Tipo tipoDe) {
  for (const ini::IniDocument::Section& secao : doc.Sections()) {
    if (!secaoLida(secao.name)) continue;
    for (const auto& [chave, valor] : secao.keys) {
      const std::optional<std::string> lido = doc.Value(secao.name, chave);
      if (lido && !EhNumero(tipoDe(secao.name, chave), *lido)) {
        return TFalhaLimites{TMotivoFalhaLimites::ValorNaoNumerico, {}, "[" + secao.name + "] " + chave + "=" + *lido};
      }
    }
  }
  return std::nullopt;
}

using Verificacao = std::optional<TFalhaLimites> (*)(const ini::IniDocument&);

std::optional<TFalhaLimites> VerificaArquivo(const std::string& caminho, Verificacao verifica) {
  const std::string nativo = paths::Resolve(caminho);
  const std::optional<std::string> bytes = fs::ReadWholeFile(nativo);
  if (!bytes) {
    const bool existe = fs::FileExists(nativo) || fs::DirectoryExists(nativo);
    return TFalhaLimites{existe ? TMotivoFalhaLimites::ArquivoIlegivel : TMotivoFalhaLimites::ArquivoAusente, nativo, {}};
  }
  std::optional<TFalhaLimites> falha = verifica(ini::IniDocument(text::DecodeFileText(*bytes).utf8));
  if (falha) falha->Arquivo = nativo;
  return falha;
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

std::optional<TFalhaLimites> VerificaLimitesGeral(const ini::IniDocument& geral) {
  const auto lida = [](std::string_view nome) {
    for (std::string_view secao : kSecoesGeral) {
      if (Igual(nome, secao)) return true;
    }
    return false;
  };
  return PrimeiroValorNaoNumerico(geral, lida, TipoGeral);
}

std::optional<TFalhaLimites> VerificaTabelaLimites(const ini::IniDocument& tabela) {
  // The search starts at Limite1 and stops at the first missing or empty section.
  if (!tabela.SectionExists("Limite1")) return TFalhaLimites{TMotivoFalhaLimites::SemSecaoLimite, {}, {}};
  return PrimeiroValorNaoNumerico(tabela, SecaoDeTabela,
                                  [](std::string_view, std::string_view chave) { return TipoTabela(chave); });
}

std::optional<TFalhaLimites> VerificaArquivosLimites(const TAmbienteLimites& ambiente, TCategoriaVeiculo categoria,
                                                     const std::vector<int32_t>& codigosCombustivel) {
  const std::optional<std::string> geral = CaminhoLimites(ambiente, categoria, kLimitesGeral);
  if (!geral) return std::nullopt;
  if (auto falha = VerificaArquivo(*geral, VerificaLimitesGeral)) return falha;
  if (ambiente.Equipamento != TEquipamento::eqK7) return std::nullopt;
  for (const int32_t codigo : codigosCombustivel) {
    const std::string tabela = *CaminhoLimites(ambiente, categoria, NomeTabelaLimites(codigo));
    if (auto falha = VerificaArquivo(tabela, VerificaTabelaLimites)) return falha;
  }
  return std::nullopt;
}

}  // namespace fumetra::normframework

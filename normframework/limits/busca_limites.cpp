/*
 * Finds the section of a limits table that fits a vehicle. A routine name selects one criterion
 * from a fixed list, and BuscaSecaoLimites applies it to Limite1, Limite2 and so on, returning the
 * first section accepted. The criteria read keys through SecaoLimite as they compare, and a failed
 * comparison skips the keys of those after it.
 */
#include "limits/busca_limites.h"

#include <array>


namespace fumetra::normframework {
namespace {

// The search keys of one section, read only by the routines that use them.
class SecaoLimite {
 public:
  // Keeps a reference to the table, which must outlive this object.
  SecaoLimite(const TDocumentoLimites& tabela, std::string nome) : tabela_(tabela), nome_(std::move(nome)) {}
  // The fallback is 0, so a range whose maximum falls back rejects values above 0.
  int32_t Integer(std::string_view chave) const { return LerInteiro(tabela_, nome_, chave, 0); }
  bool Catalisador() const { return LerBooleano(tabela_, nome_, "Catalisador", false); }

 private:
  const TDocumentoLimites& tabela_;
  std::string nome_;
};

bool AnoDentro(const SecaoLimite& s, const TCriteriosBusca& c) {
  return DentroFaixaSemSinal(c.Ano, s.Integer("AnoMin"), s.Integer("AnoMax"));
}
bool CilindradasDentro(const SecaoLimite& s, const TCriteriosBusca& c) {
  // A negative displacement turns into a huge unsigned value, above any 32-bit signed maximum, and
  // so never matches.
  return DentroFaixaSemSinal(static_cast<uint32_t>(c.Cilindradas), s.Integer("CilMin"), s.Integer("CilMax"));
}
bool AltitudeDentro(const SecaoLimite& s, const TCriteriosBusca& c) {
  return DentroFaixaSemSinal(c.Altitude, s.Integer("AltitudeMin"), s.Integer("AltitudeMax"));
}
bool TemposIguais(const SecaoLimite& s, const TCriteriosBusca& c) { return s.Integer("Tempos") == c.Tempos; }
// Widening both sides compares by value: -1 in the table cannot equal an unsigned 4294967295.
bool NacImportIgual(const SecaoLimite& s, const TCriteriosBusca& c) {
  return static_cast<int64_t>(s.Integer("NacImport")) == static_cast<int64_t>(c.NacImport);
}
bool CatalisadorIgual(const SecaoLimite& s, const TCriteriosBusca& c) { return s.Catalisador() == c.Catalisador; }

bool BuscaFaixaAno(const SecaoLimite& s, const TCriteriosBusca& c) { return AnoDentro(s, c); }
bool BuscaFaixaAnoCilindradas(const SecaoLimite& s, const TCriteriosBusca& c) {
  return AnoDentro(s, c) && CilindradasDentro(s, c);
}
bool BuscaFaixaAnoTemposNacImport(const SecaoLimite& s, const TCriteriosBusca& c) {
  return AnoDentro(s, c) && TemposIguais(s, c) && NacImportIgual(s, c);
}
bool BuscaTempos(const SecaoLimite& s, const TCriteriosBusca& c) { return TemposIguais(s, c); }
bool BuscaFaixaAnoAltitude(const SecaoLimite& s, const TCriteriosBusca& c) {
  return AnoDentro(s, c) && AltitudeDentro(s, c);
}
bool BuscaFaixaAnoAltitudeNacImport(const SecaoLimite& s, const TCriteriosBusca& c) {
  return BuscaFaixaAnoAltitude(s, c) && NacImportIgual(s, c);
}
bool BuscaFaixaAnoCatalisador(const SecaoLimite& s, const TCriteriosBusca& c) {
  return DentroFaixaComSinal(static_cast<int32_t>(c.Ano), s.Integer("AnoMin"), s.Integer("AnoMax")) &&
         CatalisadorIgual(s, c);
}
bool BuscaTempoUsoCatalisador(const SecaoLimite& s, const TCriteriosBusca& c) {
  // Here AnoMin and AnoMax bound an age: 2020 less 2008 gives 12, which 10 to 15 admits. A model
  // year ahead of the current one gives -1, hence the signed check.
  const int32_t idade = c.AnoAtual - static_cast<int32_t>(c.Ano);
  return DentroFaixaComSinal(idade, s.Integer("AnoMin"), s.Integer("AnoMax")) && CatalisadorIgual(s, c);
}

using Criterio = bool (*)(const SecaoLimite&, const TCriteriosBusca&);
struct Rotina {
  std::string_view nome;
  Criterio criterio;
};

// The size must equal the number of entries, as an unfilled slot would hold an empty name and a
// null criterion.
constexpr std::array<Rotina, 8> kRotinas{{
    {"BuscaFaixaAno", BuscaFaixaAno},
    {"BuscaFaixaAnoCilindradas", BuscaFaixaAnoCilindradas},
    {"BuscaFaixaAnoTemposNacImport", BuscaFaixaAnoTemposNacImport},
    {"BuscaTempos", BuscaTempos},
    {"BuscaFaixaAnoAltitude", BuscaFaixaAnoAltitude},
    {"BuscaFaixaAnoAltitudeNacImport", BuscaFaixaAnoAltitudeNacImport},
    {"BuscaFaixaAnoCatalisador", BuscaFaixaAnoCatalisador},
    {"BuscaTempoUsoCatalisador", BuscaTempoUsoCatalisador},
}};

Criterio CriterioDe(std::string_view rotina) {
  for (const auto& r : kRotinas) {
    if (r.nome == rotina) return r.criterio;
  }
  return nullptr;
}

}  // namespace

// The values are positional and must follow the field order of TCriteriosBusca.
TCriteriosBusca CriteriosDe(const TVeiculoLimites& veiculo, const TAmbienteLimites& ambiente) {
  return {veiculo.Ano,         veiculo.Cilindradas, veiculo.Tempos,    veiculo.NacImport,
          veiculo.Catalisador, ambiente.Altitude,   ambiente.AnoAtual};
}

bool RotinaDeBuscaConhecida(std::string_view rotina) { return CriterioDe(rotina) != nullptr; }

bool DentroFaixaSemSinal(uint32_t valor, int32_t minimo, int32_t maximo) {
  // In 64 bits a negative bound stays negative: -1 to 10 admits 5, which an unsigned comparison
  // would reject.
  const int64_t v = valor;
  return minimo <= v && v <= maximo;
}

bool DentroFaixaComSinal(int32_t valor, int32_t minimo, int32_t maximo) { return minimo <= valor && valor <= maximo; }

std::string BuscaSecaoLimites(const TDocumentoLimites& tabela, std::string_view rotina, const TCriteriosBusca& criterios) {
  const Criterio criterio = CriterioDe(rotina);
  // An unknown routine gives the same empty name as no match; RotinaDeBuscaConhecida tells them
  // apart.
  if (!criterio) return {};
  for (int n = 1;; ++n) {
    std::string nome = "Limite" + std::to_string(n);
    // A gap in the numbering ends the search: after Limite1 and Limite2, a Limite4 is not reached.
    if (!tabela.Documento().SectionExists(nome)) return {};
    if (criterio(SecaoLimite(tabela, nome), criterios)) return nome;
  }
}

}  // namespace fumetra::normframework

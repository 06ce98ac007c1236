/*
 * Builds the limits of one generation by taking a shared reading first and then replacing the
 * fields where this generation differs. Several overrides only forward to a free function in the
 * same file, so another generation can use that step without deriving from this class. Order
 * matters wherever a field is written twice: the later assignment must follow the call that fills
 * or returns the whole structure. The class declares no fields of its own, and callers get one
 * constant instance through LeituraLimitesBracela.
 */
#include "geracoes/bracela/limites_bracela.h"

#include "ini/ini_document.h"
#include "limits/limites_veiculo.h"
#include "limits/valores_ini.h"

namespace fumetra::normframework {


std::optional<std::string_view> PastaCarroOuMoto(domain::TEquipamento equipamento, TCategoriaVeiculo categoria) {
  // Equipment is tested before category, so a Moto on anything but eqK7 still gets Diesel. Only
  // eqK7 with a category other than Carro or Moto ends in nullopt.
  if (equipamento != domain::TEquipamento::eqK7) return "Diesel";
  if (categoria == TCategoriaVeiculo::Carro) return "Carro";
  if (categoria == TCategoriaVeiculo::Moto) return "Moto";
  return std::nullopt;
}

void LeEstabilizacaoDiesel(const TDocumentoLimites& g, TPreTeste& preTeste) {
  preTeste.VerificaEstabilizacaoML = LerBooleano(g, "Rotacao", "VerificaEstabilizacaoML", false);
  // Assigned outright because LeChaves passes switches that already come from the base reading;
  // without this line the base value would stay.
  preTeste.VerificaEstabilizacaoCorte = false;
}

TTemperatura LeTemperaturaCarroPelaRefrigeracao(const TDocumentoLimites& g, const TVeiculoLimites& veiculo) {
  TTemperatura t = LeTemperaturaBasica(g, kTemperaturaPadrao);
  // The new minimum is worked out from t itself, so the basic reading has to come first. Other
  // categories keep the TempMin it gave.
  if (veiculo.Tipo == TCategoriaVeiculo::Carro) t.TempMin = TempMinPelaRefrigeracao(t, veiculo.Refrigeracao);
  return t;
}

TSecaoTabela LeTabelaAntiga(const TDocumentoLimites& t, const std::string& s, const TPadroesTabela& padroes) {
  TSecaoTabela secao;
  LeLimitesDeGases(t, s, padroes.CO2Min, padroes.CO2MinMA, secao.ML, secao.MA);
  LeDiluicaoEHC(t, s, padroes, secao);
  return secao;
}

std::optional<std::string_view> TLeituraLimitesBracela::PastaCategoria(domain::TEquipamento equipamento,
                                                                       TCategoriaVeiculo categoria) const {
  return PastaCarroOuMoto(equipamento, categoria);
}

void TLeituraLimitesBracela::LeFumacaPreta(const TDocumentoLimites& g, TFumacaPreta& fumaca) const {
  // The question has no hold before it.
  LeQuestaoFumacaPreta(g, fumaca);
}

TChavesLimites TLeituraLimitesBracela::LeChaves(const TDocumentoLimites& g, bool analisadorGases) const {
  TChavesLimites chaves = TLeituraLimites::LeChaves(g, analisadorGases);
  chaves.PreTeste.PurgaOpcional = false;  // no optional purge: the key is not this generation's
  // Must follow the base reading, whose two stability switches it replaces. With the gas analyser
  // they stay as the base left them.
  if (!analisadorGases) LeEstabilizacaoDiesel(g, chaves.PreTeste);
  return chaves;
}

TTemperatura TLeituraLimitesBracela::LeTemperatura(const TDocumentoLimites& g, const TVeiculoLimites& veiculo) const {
  TTemperatura t = LeTemperaturaCarroPelaRefrigeracao(g, veiculo);
  LeEsperasPorCatalisador(g, t);
  return t;
}

bool TLeituraLimitesBracela::TemRotinaDeBusca(std::string_view rotina) const {
  // The match is exact and case-sensitive: "buscatempos" gives false.
  return rotina == "BuscaFaixaAno" || rotina == "BuscaFaixaAnoCilindradas" || rotina == "BuscaTempos" ||
         rotina == "BuscaFaixaAnoAltitude" || rotina == "BuscaFaixaAnoCatalisador" ||
         rotina == "BuscaTempoUsoCatalisador";
}

TSecaoTabela TLeituraLimitesBracela::LeTabela(const TDocumentoLimites& t, const std::string& s,
                                              const TPadroesTabela& padroes) const {
  TSecaoTabela secao = LeTabelaAntiga(t, s, padroes);
  // Both maxima are set after LeTabelaAntiga because it returns a whole new section; values stored
  // earlier would be lost.
  secao.ML.DilMax = LerReal(t, s, "DilMax", 0);
  secao.MA.DilMax = LerReal(t, s, "DilMax_MA", 0);
  return secao;
}

const TLeituraLimites& LeituraLimitesBracela() {
  static const TLeituraLimitesBracela leitura;
  return leitura;
}

}  // namespace fumetra::normframework

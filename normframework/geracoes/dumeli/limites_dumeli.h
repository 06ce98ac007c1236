#pragma once
// How the oldest generation reads its limits files (against the newest reading). Its limits have
// no pre-test or test switches (every step they would switch runs, except those the generation
// does not have: the cooling question, the optional purge and the visual black-smoke question),
// no black-smoke section, no moving-average window, no OpacBy (the opacity verdict is by the
// mean) and no diesel cleaning steps; the temperature waits are AguardaTempoMin, AguardaTempoMax
// and TipoRotacaoAguarda whatever the catalyst, Ar and Outros default to a fixed 60 and the
// cooling chooses the minimum temperature of cars only; the search routines are BuscaFaixaAno,
// BuscaFaixaAnoCilindradas, BuscaTempos and BuscaFaixaAnoAltitude; a table section gives the
// five maximum limits and the CO2 minimum of both speeds and DiluicaoMin (no DilMin, DilMax, NOx
// or lambda limits). Only the Carro and Moto folders exist for the gas analyser.
#include "limits/leitura_limites.h"

namespace fumetra::normframework {

class TLeituraLimitesDumeli : public TLeituraLimites {
 public:
  std::optional<std::string_view> PastaCategoria(domain::TEquipamento equipamento,
                                                 TCategoriaVeiculo categoria) const override;
  void LeFumacaPreta(const TDocumentoLimites& geral, TFumacaPreta& fumaca) const override;
  TChavesLimites LeChaves(const TDocumentoLimites& geral, bool analisadorGases) const override;
  TEnsaio LeEnsaio(const TDocumentoLimites& geral, const char* secao, int32_t tempo, uint32_t tentativas) const override;
  TEnsaioOpacidade LeEnsaioOpac(const TDocumentoLimites& geral) const override;
  TTemperatura LeTemperatura(const TDocumentoLimites& geral, const TVeiculoLimites& veiculo) const override;
  bool TemRotinaDeBusca(std::string_view rotina) const override;
  TSecaoTabela LeTabela(const TDocumentoLimites& tabela, const std::string& secao,
                        const TPadroesTabela& padroes) const override;
};

const TLeituraLimites& LeituraLimitesDumeli();

}  // namespace fumetra::normframework

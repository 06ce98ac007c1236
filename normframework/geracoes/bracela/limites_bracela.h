#pragma once
// How the middle generation reads its limits files (against the newest reading): only the Carro
// and Moto folders for the gas analyser; no black-smoke hold; no optional purge and, with the
// opacimeter, the idle-stability switch in section Rotacao (off by default) and no cut-off
// stability check; Ar and Outros default to a fixed 60 and the cooling chooses the minimum
// temperature of cars only; no search routine that compares the national or imported origin;
// seven limits per speed, the accelerated dilution maximum defaulting to 0 and the accelerated CO2
// minimum to the general file's.
#include "limits/leitura_limites.h"

namespace fumetra::normframework {

class TLeituraLimitesBracela : public TLeituraLimites {
 public:
  std::optional<std::string_view> PastaCategoria(domain::TEquipamento equipamento,
                                                 TCategoriaVeiculo categoria) const override;
  void LeFumacaPreta(const TDocumentoLimites& geral, TFumacaPreta& fumaca) const override;
  TChavesLimites LeChaves(const TDocumentoLimites& geral, bool analisadorGases) const override;
  TTemperatura LeTemperatura(const TDocumentoLimites& geral, const TVeiculoLimites& veiculo) const override;
  bool TemRotinaDeBusca(std::string_view rotina) const override;
  TSecaoTabela LeTabela(const TDocumentoLimites& tabela, const std::string& secao,
                        const TPadroesTabela& padroes) const override;
};

const TLeituraLimites& LeituraLimitesBracela();

// Steps that other older generations read the same way.
// Carro and Moto folders only (Diesel with the opacimeter).
std::optional<std::string_view> PastaCarroOuMoto(domain::TEquipamento equipamento, TCategoriaVeiculo categoria);
// The opacimeter's stability switches: VerificaEstabilizacaoML in section Rotacao (off by default),
// no cut-off stability check.
void LeEstabilizacaoDiesel(const TDocumentoLimites& geral, TPreTeste& preTeste);
// Ar and Outros defaulting to a fixed 60; the cooling chooses the minimum temperature of cars only.
TTemperatura LeTemperaturaCarroPelaRefrigeracao(const TDocumentoLimites& geral, const TVeiculoLimites& veiculo);
// The five maximum limits and the CO2 minimum of both speeds, with the older accelerated default
// (the general file's CO2Min_MA), and DiluicaoMin and the HC values.
TSecaoTabela LeTabelaAntiga(const TDocumentoLimites& tabela, const std::string& secao, const TPadroesTabela& padroes);

}  // namespace fumetra::normframework

#pragma once
// How the middle generation writes its result files (against the newest writing): the templates
// from data\conf\modelos_rel alone and no file of the average over exhausts; the test's
// engine-speed failure worded in the information text; no readings' failure texts and no
// exception for an average over exhausts in the verdict; the layout folder Carro, Moto (any other
// category with the gas analyser) or Diesel with no sub-folder; each reading's own verdict, the
// speed that left its window (else the measured one, 0 without engine-speed capture) and no
// lambda values or dilution-range, NOx and lambda limits in leituras.xml; the station's five
// lines alone in info.xml's extra block.
#include "results/escrita_resultados.h"

namespace fumetra::normframework {

class TEscritaResultadosBracela : public TEscritaResultados {
 public:
  void MontaInformacoes(TesteEmGravacao& teste) const override;
  std::string PastaModelos(const TesteEmGravacao& teste) const override;
  void ConsolidaTeste(TesteEmGravacao& teste) const override;
  std::string Layout(const TesteEmGravacao& teste) const override;
  std::string ResultadoDaLeitura(const TesteEmGravacao& teste, const TGeral& leitura) const override;
  uint32_t RpmDaFase(const TesteEmGravacao& teste, const TRpm& rpm, TTipoRotacao tipo) const override;
  bool CamposLambdaENOx() const override { return false; }
  std::string BlocoExtra(const TesteEmGravacao& teste) const override;
  // No judgement on the average over the exhausts: no leituras_media.xml, whatever the templates hold.
  std::string_view ModeloMedia(const TesteEmGravacao&) const override { return {}; }
};

const TEscritaResultados& EscritaResultadosBracela();

// Pieces that other generations write the same way.
// The newest information text with the test's engine-speed failure between the dilution line
// and the cut-off line.
void MontaInformacoesComFalhaRpm(TesteEmGravacao& teste);
// The speed that left the phase's window, else the speed measured with the phase's gases.
uint32_t RpmForaDaFaixaOuMedida(const TRpm& rpm, TTipoRotacao tipo);

}  // namespace fumetra::normframework

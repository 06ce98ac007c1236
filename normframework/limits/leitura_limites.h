#pragma once
// How a framework generation reads its limits files, step by step. This class is the newest
// generation's reading; an older generation's reading (geracoes/<generation>/) derives from it and
// overrides the steps it reads differently, so a step that is not overridden is the newest one.
// TLimites::CarregaLimites runs the steps; each step fills only the records it is given.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/enumerations.h"
#include "limits/documento_limites.h"
#include "limits/limites_tipos.h"
#include "selveic/vehicle_enumerations.h"

namespace fumetra::normframework {

struct TAmbienteLimites;
struct TVeiculoLimites;

// The switches of the pre-test steps and of the test.
struct TChavesLimites {
  TPreTeste PreTeste;
  TTeste Teste;
  bool AguardaSaidaML = false;
};

// What the chosen section of a table file gives: the limits of both speeds, the minimum dilution
// and the HC values of the instrument and of the HC decontamination.
struct TSecaoTabela {
  TTabelaLimite ML;
  TTabelaLimite MA;
  double DiluicaoMin = 0;
  uint32_t HCMaxEquip = 0;
  uint32_t HCMaxDescont = 0;
};

// The general file's values that the table's keys default to.
struct TPadroesTabela {
  double CO2Min = 0;     // [LimitesGeral] CO2Min
  double CO2MinMA = 0;   // [LimitesGeral] CO2Min_MA
  uint32_t HCMaxEquip = 0;
  uint32_t HCMaxDescont = 0;
};

class TLeituraLimites {
 public:
  virtual ~TLeituraLimites() = default;

  // The category folder of the files (Carro, Moto, Utilitario, Caminhao with the gas analyser,
  // always Diesel with the opacimeter); none for a gas-analyser reading of a diesel vehicle.
  virtual std::optional<std::string_view> PastaCategoria(domain::TEquipamento equipamento,
                                                         TCategoriaVeiculo categoria) const;
  // Section FumacaPreta: the question's keys and the hold before it.
  virtual void LeFumacaPreta(const TDocumentoLimites& geral, TFumacaPreta& fumaca) const;
  // The pre-test switches (PreTeste), the test switches (Teste, gas analyser only) and the wait
  // for the engine to leave idle (Aceleracao AguardaSaidaML).
  virtual TChavesLimites LeChaves(const TDocumentoLimites& geral, bool analisadorGases) const;
  // Section EnsaioMA or EnsaioML with the section's defaults of time and attempts.
  virtual TEnsaio LeEnsaio(const TDocumentoLimites& geral, const char* secao, int32_t tempo, uint32_t tentativas) const;
  // Section EnsaioOpac and the diesel cleaning steps of LimpesaDiesel.
  virtual TEnsaioOpacidade LeEnsaioOpac(const TDocumentoLimites& geral) const;
  // Section Temperatura, with the minimum temperature chosen by the vehicle's cooling.
  virtual TTemperatura LeTemperatura(const TDocumentoLimites& geral, const TVeiculoLimites& veiculo) const;
  // Whether the generation has the search routine of that name (matched with its letter case).
  virtual bool TemRotinaDeBusca(std::string_view rotina) const;
  // The keys of the chosen table section (an empty name: every key takes its default).
  virtual TSecaoTabela LeTabela(const TDocumentoLimites& tabela, const std::string& secao,
                                const TPadroesTabela& padroes) const;
};

// The newest generation's reading.
const TLeituraLimites& LeituraLimitesAtual();
// The reading of the plug-in's generation that the loader's inputs name (the newest when none).
const TLeituraLimites& LeituraDoAmbiente(const TAmbienteLimites& ambiente);

// Steps of the newest reading that the older generations' readings also use.
// The black-smoke question's keys (Msg, SolicitaEscapamento, MsgConfirmacao).
void LeQuestaoFumacaPreta(const TDocumentoLimites& geral, TFumacaPreta& fumaca);
// The five maximum limits and the CO2 minimum of both speeds; the accelerated maxima default to
// the idle values, the accelerated CO2 minimum to co2MinMA.
void LeLimitesDeGases(const TDocumentoLimites& tabela, const std::string& secao, double co2Min, double co2MinMA,
                      TTabelaLimite& ml, TTabelaLimite& ma);
// DiluicaoMin and the two HC values of a table section.
void LeDiluicaoEHC(const TDocumentoLimites& tabela, const std::string& secao, const TPadroesTabela& padroes,
                   TSecaoTabela& secaoTabela);
// The cycle keys of EnsaioOpac, without OpacBy and without the cleaning steps.
TEnsaioOpacidade LeCicloOpacidade(const TDocumentoLimites& geral);
// Tempo, Tentativas and DelayMedicao of an EnsaioMA or EnsaioML section (no moving average).
TEnsaio LeEnsaioSemMedia(const TDocumentoLimites& geral, const char* secao, int32_t tempo, uint32_t tentativas);
// The temperature keys every generation reads (MsgInicial, Min, Ar and Outros with their default).
TTemperatura LeTemperaturaBasica(const TDocumentoLimites& geral, int32_t padraoArOutros);
// ForceTempoMin, MantemMLNoFinal and the waits that depend on the catalyst.
void LeEsperasPorCatalisador(const TDocumentoLimites& geral, TTemperatura& temperatura);
// The minimum temperature of an engine of that cooling: Outros or Ar.
uint32_t TempMinPelaRefrigeracao(const TTemperatura& temperatura, TRefrigeracao refrigeracao);

}  // namespace fumetra::normframework

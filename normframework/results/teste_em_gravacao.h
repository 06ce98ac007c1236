#pragma once
// What the writers of the result files read of a finished test: the engine's records of the
// test (borrowed, never copied), the configuration, the vehicle answers and the operator texts.
// The engine fills one of these when it saves a test; tests of the writers fill it directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/conf_geral.h"
#include "measure/media_gases_escapamentos.h"
#include "numbers/date_time.h"
#include "records/framework_enumerations.h"
#include "records/geral.h"
#include "records/leitura_oficial.h"
#include "results/modelos_rel.h"
#include "selveic/sel_veic.h"

namespace fumetra::normframework {

class TEscritaResultados;

// The translated texts the files carry (msgs.ini in the configured language).
struct TextosResultado {
  std::function<std::string(std::string_view chave)> Mensagem;
  std::function<std::string(TResultadoTeste)> Resultado;      // "" for a result without a text
  std::function<std::string(TCategoriaVeiculo)> Veiculo;      // "" for a type without a text
};

struct TesteEmGravacao {
  TesteEmGravacao(config::TConfGeral& conf_, const TSelVeic& selVeic_, TGeral& geral_,
                  std::vector<std::unique_ptr<TLeituraOficial>>& leituras_, const std::vector<std::string>& preInspecao_,
                  const std::vector<std::string>& inspecao_, TextosResultado textos_)
      : conf(conf_), selVeic(selVeic_), geral(geral_), leituras(leituras_), preInspecao(preInspecao_),
        inspecao(inspecao_), textos(std::move(textos_)) {}

  config::TConfGeral& conf;
  const TSelVeic& selVeic;
  TGeral& geral;                                              // the test's own general record
  std::vector<std::unique_ptr<TLeituraOficial>>& leituras;    // the official readings, in order
  const std::vector<std::string>& preInspecao;                // "name=value" answers
  const std::vector<std::string>& inspecao;
  TextosResultado textos;

  bool rpmEnabled = true;
  bool tempEnabled = true;
  bool limitesOfMediaEscap = false;
  uint32_t rpmRegistradoML = 0;  // the idle speed the engine registered (0: none)
  uint32_t rpmRegistradoRC = 0;  // the cut-off speed the engine registered (0: none)
  std::string valorCampoAdd1;
  std::string valorCampoAddDebug;
  std::string modeloRelDir;
  std::string versaoDll;         // version text of the running plug-in file
  numbers::DateTime agora = 0;   // the moment the results are saved
  // How the plug-in's framework generation writes the files; null: the newest generation's writing.
  const TEscritaResultados* escrita = nullptr;
  // The averages over the exhausts, per fuel of the vehicle (empty unless the regulation judges on them).
  std::span<const TMediaGasesEscapamentos> mediasEscapamentos;

  // The host's ShowResultado with the test code; unassigned when the host has none.
  std::function<void(uint32_t codigo)> showResultado;
  // Tells the operator an error of the save that did not lose the test (an index that cannot be
  // read, an index written whose folder the disk did not confirm, a template that could not
  // serve); unassigned: nobody is told.
  std::function<void(const std::string& texto)> avisaErro;
  // The templates that could not serve this save, as the copies found them.
  std::vector<TFalhaModelo> modelosFalhos;

  const TEscritaResultados& Escrita() const;
  domain::TTipoTeste TipoTeste() const { return selVeic.TipoTeste(); }
  bool Oficial() const { return TipoTeste() == domain::TTipoTeste::Oficial; }
  // The gases are judged on the average over the exhausts (more than one exhaust).
  bool JulgaMediaEscapamentos() const { return limitesOfMediaEscap && selVeic.NumEscapamentos() > 1; }
};

}  // namespace fumetra::normframework

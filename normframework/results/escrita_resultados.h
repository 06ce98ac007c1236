#pragma once
// How a framework generation writes the result files of a test, step by step. This class is the
// newest generation's writing; an older generation's writing (geracoes/<generation>/) derives
// from it and overrides the steps it writes differently, so a step that is not overridden is the
// newest one. SalvaResultados runs the steps in the order of a save.
#include <cstdint>
#include <string>
#include <string_view>

#include "records/framework_enumerations.h"
#include "records/geral.h"
#include "records/rpm.h"

namespace fumetra::normframework {

struct TesteEmGravacao;

class TEscritaResultados {
 public:
  virtual ~TEscritaResultados() = default;

  // The explanatory texts of the test (its general record's Informacoes), each ended by CR LF.
  virtual void MontaInformacoes(TesteEmGravacao& teste) const;
  // The folder of the empty result files: the regulation's own modelos_rel when it exists, else
  // data\conf\modelos_rel of the installation (stored path).
  virtual std::string PastaModelos(const TesteEmGravacao& teste) const;
  // Before the records of an official test are written: the readings' engine-speed failure texts
  // gathered into the test's, and the verdicts consolidated.
  virtual void ConsolidaTeste(TesteEmGravacao& teste) const;
  // The report-template folder of the test, relative to the installation folder. The instrument
  // that measured picks it: the opacimeter's sheets lie in the diesel folder, the gas analyser's
  // in the folder of the vehicle's category. It is stored as the general record's layout, which
  // the report of the test reads.
  virtual std::string Layout(const TesteEmGravacao& teste) const;
  // leituras.xml (gas analyser): the text of a reading's verdict, the engine speed written for
  // one phase, and whether the file has the lambda values and the dilution-range, NOx and lambda
  // limits.
  virtual std::string ResultadoDaLeitura(const TesteEmGravacao& teste, const TGeral& leitura) const;
  virtual uint32_t RpmDaFase(const TesteEmGravacao& teste, const TRpm& rpm, TTipoRotacao tipo) const;
  virtual bool CamposLambdaENOx() const { return true; }
  // The extra block of info.xml, each item ended by "<br>".
  virtual std::string BlocoExtra(const TesteEmGravacao& teste) const;
  // The template of leituras_media.xml when the test writes that file (an official test judged
  // on the average over its exhausts), else empty.
  virtual std::string_view ModeloMedia(const TesteEmGravacao& teste) const;
  // leituras_media.xml of an official test judged on the average over its exhausts: the template
  // (ModeloMedia) put into the test folder, then one record per fuel of the vehicle. Writes
  // nothing for another test, or when the template folder has no such template.
  virtual void SalvaLeiturasMedia(const std::string& pastaTeste, const std::string& pastaModelos,
                                  TesteEmGravacao& teste, uint32_t codigo) const;
};

// The newest generation's writing.
const TEscritaResultados& EscritaResultadosAtual();

}  // namespace fumetra::normframework

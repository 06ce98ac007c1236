#pragma once
// The empty result files (templates) that every new test folder starts from, and the numbering
// of the tests in the index.
//
// A measured test is never lost to a template: an official test checks every template its save
// will copy before it starts (VerificaModelo over ModelosDoTeste), and a template that still
// cannot serve when the test is saved (missing, unreadable, not a data packet, without `cod`) is
// noted and its file is written with the fields its writer fills (ArquivoResultado), so that the
// folder and the index record are written all the same and the operator is told.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "datapacket/data_packet.h"
#include "domain/enumerations.h"

namespace fumetra::normframework {

struct TesteEmGravacao;

// The regulation's own `modelos_rel` folder when it exists, else the installation's
// data\conf\modelos_rel. Stored paths in, stored path out.
std::string PastaModelosRel(std::string_view dirNorma, std::string_view dirInstalacao);

// A template a save copies into the test folder: its stored path and the name of the file it
// becomes in the folder.
struct TModeloDoTeste {
  std::string Modelo;
  std::string Arquivo;
};

// The templates that the save copies with the folder: geral.xml, info.xml, inspecao.xml and the
// instrument's readings template (leituras_k7.xml or leituras_opa.xml as leituras.xml), from the
// template folder of the test's generation.
std::vector<TModeloDoTeste> ModelosDaPasta(const TesteEmGravacao& teste);
// Every template a save of the test uses: those of the folder, and the averages' template when
// the test writes that file and the template folder has one (it is optional).
std::vector<TModeloDoTeste> ModelosDoTeste(const TesteEmGravacao& teste);

// Why a template cannot serve a save. Modelo: its native path; Motivo: missing, unreadable, the
// reason it is no data packet, or the `cod` field every record carries lacking.
struct TFalhaModelo {
  std::string Modelo;
  std::string Motivo;
  bool operator==(const TFalhaModelo&) const = default;
};
std::optional<TFalhaModelo> VerificaModelo(const std::string& modelo);

// Thrown before an official test starts when a template its save needs cannot serve; the frame
// shows it and ends the test with 5.
class EModeloInvalido : public std::runtime_error {
 public:
  explicit EModeloInvalido(TFalhaModelo falha)
      : std::runtime_error(falha.Modelo + ": " + falha.Motivo), falha_(std::move(falha)) {}
  const TFalhaModelo& Falha() const { return falha_; }

 private:
  TFalhaModelo falha_;
};

// Creates the test folder with its parents; when the index does not exist yet, makes it from the
// template of geral.xml; then puts each template, emptied, into the folder as its file, replacing
// files of the same name. A template that cannot serve is added to falhas and its file is left
// out (an old file of that name removed), so that its writer makes it anew. Throws
// DataPacketError when a folder or file cannot be made.
void CopiaModelosRel(const std::string& pastaTeste, const std::vector<TModeloDoTeste>& modelos,
                     const std::string& indice, std::vector<TFalhaModelo>& falhas);

// Puts the template into the test folder as `arquivo`; false when the template does not exist. One
// that exists and cannot serve is added to falhas and true is returned, so that its writer makes
// the file anew.
bool CopiaModelo(const std::string& pastaModelos, std::string_view modelo, const std::string& pastaTeste,
                 std::string_view arquivo, std::vector<TFalhaModelo>& falhas);

// The code of the next official test: the highest `cod` of the index plus 1; 1 without records.
uint32_t ProximoCodigo(const datapacket::DataPacket& indice);
// The same when the index cannot be read: the highest `cod` of the general records of the test
// folders under the results folder (stored path) plus 1, so that no stored test shares the code.
uint32_t ProximoCodigoPelasPastas(const std::string& dirResultados);

}  // namespace fumetra::normframework

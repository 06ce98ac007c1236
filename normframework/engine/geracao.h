#pragma once
// What differs between the framework generations that the regulation plug-ins carry. The engine
// asks the generation it was built with instead of testing which plug-in it runs in, so an older
// generation is one more subclass that overrides only what it does differently. Every plug-in of
// this build runs the newest generation (GeracaoAtual) unless it names an older one
// (geracoes/).
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/enumerations.h"
#include "engine/formas_geracao.h"
#include "selveic/vehicle_enumerations.h"

namespace fumetra::normframework {

struct TesteEmGravacao;

class TGeracao {
 public:
  virtual ~TGeracao() = default;

  // The NodesK7.ini section with the vehicle steps of a category; empty when the category has
  // none (the common steps then run again).
  virtual std::string SequenciaDaCategoria(TCategoriaVeiculo categoria) const;

  // The message key of a vehicle category's text in the result files; empty when the category has
  // none (the text is then left as it was).
  virtual std::string_view ChaveVeiculo(TCategoriaVeiculo categoria) const;

  // The file of the averages over the exhausts (leituras_media.xml) of a gas test that the
  // regulation judges on them: the newest generation writes it into the test folder from the
  // template folder's leituras_media_k7.xml (an official test of more than one exhaust, when the
  // template exists). A generation without that judgement writes nothing.
  virtual void SalvaLeiturasMedia(const std::string& pastaTeste, const std::string& pastaModelos,
                                  TesteEmGravacao& teste, uint32_t codigo) const;

  // How limits are loaded, result files written, and samples judged and announced.
  virtual TFormaLimites FormaLimites() const { return {}; }
  virtual TFormaResultados FormaResultados() const { return {}; }
  virtual TFormaMedicao FormaMedicao() const { return {}; }

  // The code of an error of the engine's own that has no other code (a failure inside the engine,
  // a missing callback). The oldest generation numbers its results without the black-smoke
  // verdict, so the same error has a code one lower there.
  virtual domain::TResultado ErroDesconhecido() const { return domain::TResultado::tErrDesconhecido; }
};

// The newest generation.
const TGeracao& GeracaoAtual();

}  // namespace fumetra::normframework

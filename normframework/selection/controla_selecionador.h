#pragma once
// The vehicle-selection dialogue that opens every test: the option-screen steps of the
// regulation's NodesK7.ini (gas analyser) or NodesOpa.ini (opacimeter), asked one at a time
// through the host's selector. Each answer moves through the step lists:
//   1 next      the following step; the selection ends when the answers say ProntoPraTeste
//   4 back      the previous step; back on the first step of a vehicle list returns to the last
//               step of the common list, back on the first common step asks it again
//   2 cancel    the selection ends, not ready
//   otherwise   the same step is asked again
// After every step the engine reloads the configuration and the answers. A change of vehicle
// category erases the fuels chosen so far; "limites_rotacao" is never asked unless the test is
// official; "limites_diesel_rot" answered with next runs the diesel cut-off steps.
//
// The dialogue is pure logic over TAmbienteSelecao (the engine's callbacks and files), so that it
// is tested with tables of answers.
#include <cstdint>
#include <functional>
#include <string>

#include "domain/enumerations.h"
#include "selection/lista_passos.h"
#include "selveic/vehicle_enumerations.h"

namespace fumetra::normframework {

// What the selection reads of the vehicle answers.
struct TEstadoSelecao {
  TCategoriaVeiculo Tipo = TCategoriaVeiculo::Carro;
  domain::TTipoTeste TipoTeste = domain::TTipoTeste::Continuo;
  bool ProntoPraTeste = false;
  int32_t DigitarRotacao = 1;
  int32_t RotacaoPorFaixa = 0;
};

class TAmbienteSelecao {
 public:
  virtual ~TAmbienteSelecao() = default;
  // The host's selector screen for one step: 1 next, 2 cancel, 4 back, anything else repeats.
  virtual int32_t SolicitaSelecionador(const std::string& node) = 0;
  // The configuration and the vehicle answers reloaded (after every step).
  virtual TEstadoSelecao RecarregaConfiguracao() = 0;
  // The vehicle answers alone reread.
  virtual TEstadoSelecao ReleSelecao() = 0;
  // Erases the fuels of the vehicle answers file (section Combustiveis).
  virtual void ApagaCombustiveis() = 0;
  // The regulation's step file of the instrument (NodesK7.ini or NodesOpa.ini), read anew.
  virtual ini::IniDocument ArquivoPassos(domain::TEquipamento equipamento) = 0;
};

// The NodesK7.ini section with the vehicle steps of a category (the framework generation's); empty
// when the category has none.
using TSequenciaDaCategoria = std::function<std::string(TCategoriaVeiculo)>;
// The newest generation's sections: SequenciaCarro, SequenciaMoto, SequenciaUtilitario and
// SequenciaCaminhao (a diesel vehicle has none).
std::string SequenciaDaCategoriaAtual(TCategoriaVeiculo categoria);

inline constexpr int32_t kSelProximo = 1;
inline constexpr int32_t kSelCancela = 2;
inline constexpr int32_t kSelVolta = 4;

class TControlaSelecionador {
 public:
  TControlaSelecionador(TAmbienteSelecao& ambiente, TSequenciaDaCategoria sequenciaDaCategoria,
                        domain::TEquipamento equipamento)
      : ambiente_(ambiente), sequenciaDaCategoria_(std::move(sequenciaDaCategoria)), equipamento_(equipamento) {}

  // Runs the whole selection; returns the last answer. Pronto() tells whether it ended ready.
  int32_t Executa();
  bool Pronto() const { return pronto_; }

 private:
  bool Opacimetro() const { return equipamento_ == domain::TEquipamento::eqOpacimetro; }
  // Runs one list from a position; returns the last answer (0 when nothing was asked). Chegada is
  // the answer that led there (kSelVolta when entering the list at its end by going back), so that
  // a step that is not asked is passed in the operator's direction.
  int32_t ExecutaSequencia(const TListaPassos& passos, size_t inicio, int32_t chegada);
  int32_t ExecutaSequenciaRotacaoDiesel();
  TListaPassos SequenciaDiesel();

  TAmbienteSelecao& ambiente_;
  TSequenciaDaCategoria sequenciaDaCategoria_;
  domain::TEquipamento equipamento_;
  TEstadoSelecao estado_;
  bool pronto_ = false;
  bool perguntou_ = false;  // a step was asked since the last check
};

}  // namespace fumetra::normframework

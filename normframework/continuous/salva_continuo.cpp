// The operator's save request (export SalvaContinuo), which arrives re-entrantly from the host
// while a test branch runs: a continuous or simple test is saved and goes on; an official test is
// stopped and saved as failed or rejected when the operator says so.
#include <exception>

#include "engine/normativa.h"
#include "engine/respostas_formulario.h"

namespace fumetra::normframework {

namespace {

// Reasons of the interruption form.
constexpr int32_t kMotivoReprovado = 1;
constexpr int32_t kMotivoRejeitado = 2;

// Holds a flag for the length of a scope.
class Sinaliza {
 public:
  explicit Sinaliza(bool& flag) : flag_(flag) { flag_ = true; }
  ~Sinaliza() { flag_ = false; }
  Sinaliza(const Sinaliza&) = delete;
  Sinaliza& operator=(const Sinaliza&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void TNormativa::SalvaContinuo() {
  // One save at a time (the form and the save pump messages), and only inside a test branch.
  if (fSalvando || fRamo == TRamo::Nenhum || !fGeral) return;
  const Sinaliza salvando(fSalvando);
  if (fRamo == TRamo::Oficial) {
    InterrompeOficial();
  } else {
    SalvaParaOperador();
  }
}

void TNormativa::InterrompeOficial() {
  // Saved already: the test is over and is not saved twice.
  if (fGeral->Resultado == TResultadoTeste::resFinalizado) return;
  fLoop = false;
  // A reason left by an earlier interruption must not decide this one (nor be offered on the form).
  const ini::IniFile respostas = RespostasFormulario();
  respostas.DeleteKey("Interrupcao", "Motivo");
  fCallbacks.OnDllSolicitaForm("interrompe_oficial", false, "");
  const int32_t motivo = respostas.ReadInteger("Interrupcao", "Motivo", 0);
  if (TLeituraOficial* leitura = LeituraCorrente()) leitura->Geral.Resultado = TResultadoTeste::resSemMedicao;
  fGeral->Informacoes += GetMensagem("msgInterrompidoUsuario") + "\r\n";
  if (motivo == kMotivoReprovado) {
    fGeral->Resultado = TResultadoTeste::resReprovado;
    SalvaParaOperador();
  } else if (motivo == kMotivoRejeitado) {
    fGeral->Resultado = TResultadoTeste::resRejeitado;
    SalvaParaOperador();
  }
}

bool TNormativa::SalvaParaOperador() {
  try {
    SalvaResultados();
    return true;
  } catch (const std::exception& erro) {
    MostraErro(erro.what());
    return false;
  }
}

}  // namespace fumetra::normframework

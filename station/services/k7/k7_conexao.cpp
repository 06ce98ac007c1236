// Finding the bench: the port known before is asked first, then every port that can be opened.
#include "k7/equipamento_k7.h"
#include "numbers/number_format.h"

namespace fumetra::services::k7 {

namespace {
constexpr const char* kSimulador = "Simulador";
}

TResultado TEquipamentoK7::ConectaEquipamento() {
  fLoop_ = false;
  if (fDebug_) return ConectaSimulador();
  if (!fPorta_) fPorta_ = ambiente_.fabricaPorta();
  if (!fPorta_->PortaConectada().empty()) {
    fPortaEquipamento_ = fPorta_->PortaConectada();
    if (GetStatus() == TResultado::tErrNone) return TResultado::tErrNone;
    EsqueceEquipamento();
  }
  if (!fPorta_) fPorta_ = ambiente_.fabricaPorta();
  fRotinaAtual_ = TRotinaAtual::traConectaEquip;
  Log({"NumPortas"}, {fumetra::numbers::FormatInt(static_cast<int64_t>(fPorta_->PortasDisp().size()))});
  fPorta_->BuscaPortasDisponiveis();
  TResultado resultado = TResultado::tErrConexPort;
  if (!fPorta_->PortasDisp().empty()) {
    resultado = TResultado::tErrTimeOut;
    const std::vector<std::string> portas = fPorta_->PortasDisp();
    for (const std::string& porta : portas) {
      if (!fPorta_) break;
      if (TentaPorta(porta) == TResultado::tErrNone) {
        resultado = TResultado::tErrNone;
        break;
      }
    }
  }
  if (resultado != TResultado::tErrNone) {
    fPortaEquipamento_.clear();
    fPorta_.reset();
  }
  fRotinaAtual_ = TRotinaAtual::traNone;
  return resultado;
}

// The port is the bench's port while its status request runs, so that the exchange does not
// start a search of its own.
TResultado TEquipamentoK7::TentaPorta(const std::string& nomePorta) {
  Log({"Conectando"}, {nomePorta});
  if (!fPorta_->Conecta(nomePorta, kBaudRate)) {
    fPorta_->Desconecta();
    return TResultado::tErrTimeOut;
  }
  fPortaEquipamento_ = fPorta_->PortaConectada();
  Log({"Conectado"}, {fPortaEquipamento_});
  const TResultado resultado = GetStatus();
  fTempoTotalAquecimento_ = fStatus_.WarmUpTime;
  if (resultado != TResultado::tErrNone) EsqueceEquipamento();
  return resultado;
}

// The simulator stands in for the port: no port is searched or opened (a machine without serial
// ports runs the simulator too). The result is that of the simulated status request.
TResultado TEquipamentoK7::ConectaSimulador() {
  fRotinaAtual_ = TRotinaAtual::traConectaEquip;
  Log({"Conectando"}, {kSimulador});
  const TResultado resultado = GetStatus();
  fTempoTotalAquecimento_ = fStatus_.WarmUpTime;
  if (resultado == TResultado::tErrNone) Log({"Conectado"}, {kSimulador});
  fRotinaAtual_ = TRotinaAtual::traNone;
  return resultado;
}

void TEquipamentoK7::DesconectaEquipamento() { EsqueceEquipamento(); }

}  // namespace fumetra::services::k7

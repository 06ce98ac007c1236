/*
 * Manages the life of the shared bench driver and offers its single-exchange commands. Each
 * command builds a request frame and passes it to EnviaRecebeDados, whose result is returned. The
 * status checks then act on the stored status word and raise events, while the pump clock is kept
 * here. GI and LiberaGI create and free the shared driver and notify one registered hook, so users
 * of the driver can follow the change.
 */
#include "k7/equipamento_k7.h"

#include "config/conf_geral.h"
#include "k7/k7_status.h"
#include "log/log.h"
#include "runtime/runtime.h"

namespace fumetra::services::k7 {
namespace {

// A local static is built on first use, which avoids depending on the initialization order of
// other files. Returning the pointer by reference lets LiberaGI empty it and GI fill it again.
std::unique_ptr<TEquipamentoK7>& Instancia() {
  static std::unique_ptr<TEquipamentoK7> instance;
  return instance;
}

TEquipamentoK7::TAoTrocarGI& AoTrocarGI() {
  static TEquipamentoK7::TAoTrocarGI aoTrocar;
  return aoTrocar;
}

}  // namespace

TEquipamentoK7::TEquipamentoK7(K7Ambiente ambiente) : ambiente_(std::move(ambiente)) {
  if (!ambiente_.tempos) ambiente_.tempos = std::make_shared<TemposPadrao>();
  // Until a first answer arrives, the moment of construction serves as the time of the last one.
  fTickUltimaResposta_ = fumetra::runtime::Current().TickMs();
}

TEquipamentoK7::~TEquipamentoK7() {
  // Without a known bench the request would first search every port for it.
  if (fDebug_ || !fPortaEquipamento_.empty()) {
    // The outputs are switched off while the port is still open. An exception leaving a destructor
    // would end the program, so it is swallowed here.
    try {
      DesligaBombaSolenoide();
    } catch (...) {
      // The driver goes away whatever the line does.
    }
  }
  if (fPorta_) fPorta_->Desconecta();
}

TEquipamentoK7& TEquipamentoK7::GI() {
  std::unique_ptr<TEquipamentoK7>& instance = Instancia();
  if (!instance) {
    K7Ambiente ambiente;
    ambiente.fabricaPorta = FabricaPortaSerial(fumetra::config::TConfGeral::GI().DirInstalacao());
    ambiente.tempos = std::make_shared<TemposConfGeral>();
    instance = std::make_unique<TEquipamentoK7>(std::move(ambiente));
    // Called after the instance is stored, so a hook that itself calls GI gets this driver instead
    // of creating another.
    if (AoTrocarGI()) AoTrocarGI()(instance.get());
  }
  return *instance;
}

void TEquipamentoK7::LiberaGI() {
  if (Instancia() && AoTrocarGI()) AoTrocarGI()(nullptr);
  Instancia().reset();
}

void TEquipamentoK7::SetAoTrocarGI(TAoTrocarGI aoTrocar) {
  AoTrocarGI() = std::move(aoTrocar);
  if (Instancia() && AoTrocarGI()) AoTrocarGI()(Instancia().get());
}

TLog& TEquipamentoK7::log() { return ambiente_.log ? *ambiente_.log : TLog::GetInstance(); }

TResultado TEquipamentoK7::GetData() { return EnviaRecebeDados(RequisicaoGetData()); }

TResultado TEquipamentoK7::GetStatus() {
  const TResultado r = EnviaRecebeDados(RequisicaoGetStatus());
  // Zero means not yet known. The first non-zero warm-up time is kept as the total: 300 followed
  // by 240 leaves 300.
  if (r == TResultado::tErrNone && fTempoTotalAquecimento_ == 0) fTempoTotalAquecimento_ = fStatus_.WarmUpTime;
  return r;
}

TResultado TEquipamentoK7::GetProcessStatus() { return EnviaRecebeDados(RequisicaoGetProcessStatus()); }
TResultado TEquipamentoK7::GetVersion() { return EnviaRecebeDados(RequisicaoGetVersion()); }
TResultado TEquipamentoK7::GetSerialNumber() { return EnviaRecebeDados(RequisicaoGetSerialNumber()); }
TResultado TEquipamentoK7::DesligaBombaSolenoide() { return EnviaRecebeDados(RequisicaoDesligaSaidas()); }

TResultado TEquipamentoK7::LigaBombaSolenoide(TSelBomba selecao) {
  const TResultado r = EnviaRecebeDados(RequisicaoLigaSaidas(selecao));
  if (selecao == TSelBomba::tSbbBomba) {
    fStatusBomba_.InicioMs = fumetra::runtime::Current().TickMs();
    fStatusBomba_.Medindo = true;
  } else {
    // Only the flag is cleared; InicioMs keeps the last pump start, so TempoBomba has to be read
    // together with Medindo.
    fStatusBomba_.Medindo = false;
  }
  return r;
}

TResultado TEquipamentoK7::Calibra(TModoCalibracao modo) { return EnviaRecebeDados(RequisicaoCalibra(modo)); }

uint64_t TEquipamentoK7::TempoBomba() const {
  // The integer division drops the fraction: 13999 ms gives 13.
  return (fumetra::runtime::Current().TickMs() - fStatusBomba_.InicioMs) / 1000;
}

TResultado TEquipamentoK7::VerificaEquip() {
  const TResultado r = GetStatus();
  if (fStatus_.LowFlow && OnCustomException) {
    OnCustomException(112);
  } else {
    // Also reached on low flow when no OnCustomException is assigned. The warning code is dropped:
    // callers learn of a stop condition through OnErro, while the returned result tells only how
    // the exchange went.
    VerificaErros();
  }
  return r;
}

TResultado TEquipamentoK7::VerificaErros() {
  if (!CondicaoDeParada(fStatus_)) return TResultado::tErrNone;
  if (OnErro) OnErro();
  return TResultado::tAmbWarning;
}

void TEquipamentoK7::InterromperLoop() {
  fLoop_ = false;
  fRotinaAtual_ = TRotinaAtual::traNone;
}

void TEquipamentoK7::Cancela() {
  // The loop is cleared before the event, so a handler already sees Loop() false and no current
  // routine.
  InterromperLoop();
  if (OnInterrompido) OnInterrompido();
}

}  // namespace fumetra::services::k7

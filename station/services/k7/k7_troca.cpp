// One request and its answer: the gap since the last answer, the write attempts, the receive step
// and the analysis of the answer.
#include "k7/equipamento_k7.h"
#include "log/log.h"
#include "runtime/runtime.h"
#include "serial/comunicacao.h"

namespace fumetra::services::k7 {

void TEquipamentoK7::Log(std::initializer_list<std::string> names, std::initializer_list<std::string> values) {
  log().AdicionaLog(std::vector<std::string>(names), std::vector<std::string>(values));
}

void TEquipamentoK7::ExcecaoCustomizada(uint32_t codigo) {
  if (OnCustomException) OnCustomException(codigo);
}

void TEquipamentoK7::EsqueceEquipamento() {
  if (fPorta_) fPorta_->Desconecta();
  fPortaEquipamento_.clear();
}

void TEquipamentoK7::AguardaIntervalo() {
  auto& runtime = fumetra::runtime::Current();
  while (runtime.TickMs() - fTickUltimaResposta_ < kIntervaloMinimoMs) {
    runtime.Pump();
    if (runtime.TickMs() - fTickUltimaResposta_ >= kIntervaloMinimoMs) break;
    runtime.Sleep(1);
  }
}

TResultado TEquipamentoK7::EnviaRecebeDados(const Frame& requisicao) {
  if (fRotinaAtual_ == TRotinaAtual::traVerAquec && requisicao.at(0) != kCmdGetStatus) return TResultado::tResEmLoop;
  TResultado resultado = TResultado::tErrNone;
  bool recebendo = false;
  try {
    if (!fDebug_ && fPortaEquipamento_.empty()) {
      // The search clears the loop flag and the routine; once it found the bench, the routine
      // whose request started it goes on as it was.
      const bool loopAntes = fLoop_;
      const TRotinaAtual rotinaAntes = fRotinaAtual_;
      resultado = ConectaEquipamento();
      if (resultado != TResultado::tErrNone) {
        fLoop_ = false;
        return resultado;
      }
      fLoop_ = loopAntes;
      fRotinaAtual_ = rotinaAntes;
    }
    std::string texto;
    try {
      texto = TextoFrame(requisicao);
    } catch (...) {
      Log({"except"}, {"TEquipamentoK7.EnviaRecebeDados"});
    }
    if (!fDebug_ && !fPorta_) {
      ExcecaoCustomizada(1501);
      return TResultado::tErrTimeOut;
    }
    AguardaIntervalo();
    // A handler that ran during the wait may have discarded the port object.
    if (!fDebug_ && !fPorta_) {
      ExcecaoCustomizada(1501);
      return TResultado::tErrTimeOut;
    }
    resultado = Envia(requisicao, texto);
    if (resultado != TResultado::tErrNone) return resultado;

    fUltimoComando_ = requisicao[0];
    recebendo = true;
    if (fDebug_) {
      fRecebido_.clear();
      resultado = OnReadDebug ? OnReadDebug(&fRecebido_) : TResultado::tErrTimeOut;
    } else {
      resultado = Recebe();
    }
    // The gap to the next request runs from here, also for the process-status polls that a busy
    // answer starts inside the analysis below.
    fTickUltimaResposta_ = fumetra::runtime::Current().TickMs();
    if (resultado == TResultado::tErrNone) {
      const bool eco = fRecebido_ == requisicao;
      resultado = AnalisaRecebimento();
      if (resultado == TResultado::tErrNone && eco) resultado = TResultado::tErrConexEcho;
    } else {
      Log({"ERRO DE RECEBIMENTO PARA", "Porta", "Res:"},
          {texto, fPortaEquipamento_, std::string(NomeResultado(resultado))});
    }
  } catch (...) {
    if (recebendo) fTickUltimaResposta_ = fumetra::runtime::Current().TickMs();
    Log({"Exception em: "}, {"K7.EnviaDados"});
    fLoop_ = false;
    ExcecaoCustomizada(107);
    resultado = TResultado::tErrDesconhecido;
  }
  return resultado;
}

TResultado TEquipamentoK7::Envia(const Frame& requisicao, const std::string& texto) {
  auto& runtime = fumetra::runtime::Current();
  int escritos = 0;
  for (int tentativa = 0; tentativa < fTentativasEnvio_ && escritos == 0; ++tentativa) {
    try {
      if (fDebug_) {
        if (OnWriteDebug) {
          OnWriteDebug(requisicao);
          escritos = static_cast<int>(requisicao.size());
        }
      } else {
        escritos = fPorta_->EnviaBuffer(requisicao);
      }
    } catch (...) {
      fLoop_ = false;
      escritos = 0;
    }
    runtime.Sleep(0);
  }
  if (escritos > 0) return TResultado::tErrNone;
  Log({"ERRO DE ENVIO", "Porta"}, {texto, fPortaEquipamento_});
  fLoop_ = false;
  EsqueceEquipamento();
  ExcecaoCustomizada(107);
  return TResultado::tErrConexPort;
}

// Up to 300 ms for the first bytes; then reading goes on while reads bring bytes, for at most
// 300 ms after the first ones, and ends at the first read that brings nothing.
TResultado TEquipamentoK7::Recebe() {
  auto& runtime = fumetra::runtime::Current();
  fRecebido_.clear();
  const uint64_t inicio = runtime.TickMs();
  uint64_t primeiros = 0;
  bool vieram = false;
  Frame pedaco;
  try {
    for (;;) {
      if (fPorta_->LerSerialFrame(pedaco) > 0) {
        if (!vieram) primeiros = runtime.TickMs();
        vieram = true;
        fRecebido_.insert(fRecebido_.end(), pedaco.begin(), pedaco.end());
        if (runtime.TickMs() - primeiros >= kJanelaRespostaMs) break;
      } else if (vieram || runtime.TickMs() - inicio >= kJanelaRespostaMs) {
        break;
      }
    }
  } catch (const EComunicacao&) {
    fLoop_ = false;
    if (!vieram) return TResultado::tErrConexPort;
  }
  return fRecebido_.size() < kRespostaMinima ? TResultado::tErrTimeOut : TResultado::tErrNone;
}

TResultado TEquipamentoK7::AnalisaRecebimento() {
  const TipoResposta tipo = ClassificaResposta(fRecebido_, fUltimoComando_);
  if (tipo == TipoResposta::Invalida) return TResultado::tRecebFrameInvalido;
  fResposta_ = fRecebido_;
  switch (tipo) {
    case TipoResposta::Ocupado:
      // While the busy state is being polled, a busy answer to the poll is one more "busy".
      return fConsultandoOcupado_ ? TResultado::tBUSY : AguardaOcupado();
    case TipoResposta::Recusado: return TResultado::tNACK;
    case TipoResposta::Reconhecido: return Decodifica();
    default: return TResultado::tErrNone;
  }
}

// The bench is busy with the request: its process status is polled until it is done. The request
// itself is not repeated. Afterwards the routine that was running goes on as it was, unless the
// operator interrupted the polling (5) or the line failed (that result).
TResultado TEquipamentoK7::AguardaOcupado() {
  const bool loopAntes = fLoop_;
  const TRotinaAtual rotinaAntes = fRotinaAtual_;
  fLoop_ = true;
  fRotinaAtual_ = TRotinaAtual::traGetProcessStatus;
  fConsultandoOcupado_ = true;
  TResultado r;
  do {
    fumetra::runtime::Current().Pump();
    r = GetProcessStatus();
  } while (r == TResultado::tBUSY && fLoop_);
  fConsultandoOcupado_ = false;
  const bool consultaTerminou = r == TResultado::tErrNone || r == TResultado::tBUSY;
  if (!fLoop_) return consultaTerminou ? TResultado::tResLoopInterr : r;
  fLoop_ = loopAntes;
  fRotinaAtual_ = rotinaAntes;
  return r;
}

TResultado TEquipamentoK7::Decodifica() {
  bool ok = true;
  switch (fResposta_[0]) {
    case kCmdGetData: {
      LeituraGases leitura;
      ok = DecodificaGases(fResposta_, leitura);
      if (ok) {
        AplicaGases(leitura, fGases_);
        fRPM_ = leitura.RPM;
        fTemp_ = leitura.Temp;
      }
      break;
    }
    case kCmdGetStatus:
      ok = DecodificaStatus(fResposta_, fStatus_);
      if (ok && OnStatus) OnStatus(fStatus_);
      break;
    case kCmdCalibracao: ok = DecodificaCalibracao(fResposta_, fCalibracao_); break;
    case kCmdProcessStatus: {
      bool ocupado = false;
      ok = DecodificaProcessStatus(fResposta_, ocupado);
      if (ok && ocupado) return TResultado::tBUSY;
      break;
    }
    case kCmdVersao: ok = DecodificaVersao(fResposta_, fVersao_); break;
    default: break;
  }
  return ok ? TResultado::tErrNone : TResultado::tRecebFrameInvalido;
}

}  // namespace fumetra::services::k7

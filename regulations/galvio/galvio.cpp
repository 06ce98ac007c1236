#include "galvio.h"


namespace fumetra::normframework {

using domain::TResultado;

namespace {

constexpr uint32_t kSegundaDescontaminacao = 180000;  // ms, before the second idle measurement

}  // namespace

TGalvio::TGalvio() : TGeracaoFiorane<TProcedimentosAntigos>(TVarianteAntiga{}) {}

TGalvio& TGalvio::GI() {
  static TGalvio engine;
  return engine;
}

TResultado TGalvio::EnsaioMarchaLenta() {
  uint32_t tempo = static_cast<uint32_t>(LimitesAtuais().EnsaioML().Tempo);
  return ExecutaEnsaio(TTipoRotacao::rML, tempo, tempo);
}

TResultado TGalvio::ProcedimentoCarro() {
  TResultado resultado = TResultado::tErrNone;
  if (!PreTesteComAvisos(resultado)) return resultado;
  return PercorreLeituras([this] { return AnunciaEscapamento(); }, [this](TResultado& r) { return MedeCombustivelCarro(r); });
}

// Decontamination and idle; a failed idle reading gets a long decontamination and one more idle
// measurement, which decides the reading (the test keeps the first failure).
bool TGalvio::MedeCombustivelCarro(TResultado& resultado) {
  const TLeituraOficial* leitura = LeituraCorrente();
  if (!leitura) return true;
  resultado = DescontaminaCarter(leitura->Limites.TempoDescont2500());
  if (resultado != TResultado::tErrNone || fGeral->Interrompido) return false;
  resultado = EnsaioMarchaLenta();
  if (EncerraMedicao(resultado)) return false;
  if (LeituraCorrente()->Geral.Resultado != TResultadoTeste::resReprovado) return true;
  resultado = DescontaminaCarter(kSegundaDescontaminacao);
  if (resultado != TResultado::tErrNone) return false;
  resultado = EnsaioMarchaLenta();
  return !EncerraMedicao(resultado);
}

TResultado TGalvio::ProcedimentoMoto() { return ProcedimentoMotoCom([this] { return EnsaioMarchaLenta(); }); }

}  // namespace fumetra::normframework

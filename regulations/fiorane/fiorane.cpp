#include "fiorane.h"


namespace fumetra::normframework {

using domain::TResultado;
using domain::T_TipoMsg;

namespace {

constexpr uint32_t kDescontaminacaoCarter = 30000;  // ms, whatever the limits file says
constexpr uint32_t kDescontaminacaoResiduos = 10000;  // ms, the motorcycle's hold before idle

}  // namespace

TFiorane::TFiorane() : TGeracaoFiorane<TProcedimentosAntigos>(TVarianteAntiga{}) {}

TFiorane& TFiorane::GI() {
  static TFiorane engine;
  return engine;
}

TRotacoesDoTeste TFiorane::RotacoesDoProcedimento(TCategoriaVeiculo categoria, const TLimites& limites) const {
  TRotacoesDoTeste rotacoes = TNormativa::RotacoesDoProcedimento(categoria, limites);
  if (AnalisadorGases()) rotacoes.Acelerada = categoria == TCategoriaVeiculo::Carro || categoria == TCategoriaVeiculo::Moto;
  return rotacoes;
}

TResultado TFiorane::Ensaio(TTipoRotacao tipo) {
  const TLimites& limites = LimitesAtuais();
  uint32_t tempo = static_cast<uint32_t>((tipo == TTipoRotacao::rMA ? limites.EnsaioMA() : limites.EnsaioML()).Tempo);
  return ExecutaEnsaio(tipo, tempo, tempo);
}

// Per exhaust the probe comes out first; per fuel the crankcase decontamination, then the probe
// (or the exhaust's message), the accelerated and the idle measurement.
TResultado TFiorane::ProcedimentoCarro() {
  TResultado resultado = TResultado::tErrNone;
  if (!PreTesteComAvisos(resultado)) return resultado;
  return PercorreLeituras(
      [this] {
        Msg("msgRetireSonda");
        return TResultado::tErrNone;
      },
      [this](TResultado& r) { return MedeCombustivelCarro(r); });
}

bool TFiorane::MedeCombustivelCarro(TResultado& resultado) {
  resultado = DescontaminaCarter(kDescontaminacaoCarter);
  if (resultado != TResultado::tErrNone) return false;
  resultado = AnunciaEscapamento();
  if (resultado != TResultado::tErrNone) return false;
  resultado = Ensaio(TTipoRotacao::rMA);
  if (EncerraMedicao(resultado)) return false;
  resultado = Ensaio(TTipoRotacao::rML);
  return !EncerraMedicao(resultado);
}

TResultado TFiorane::ProcedimentoMoto() { return ProcedimentoMotoCom([this] { return MedeMotoComDescontaminacao(); }); }

// The residue decontamination: the accelerated speed held before each idle measurement.
TResultado TFiorane::MedeMotoComDescontaminacao() {
  const TResultado resultado =
      MantemRotacaoTexto(kDescontaminacaoResiduos, 0, true, true,
                         GetMensagem("msgDescontResiduos") + "\r" + GetMensagem("msgDescontResiduosFaixa"),
                         TContador::Decrescente, TTipoRotacao::rMA, 0, 0);
  if (resultado != TResultado::tErrNone) return resultado;
  return Ensaio(TTipoRotacao::rML);
}

}  // namespace fumetra::normframework

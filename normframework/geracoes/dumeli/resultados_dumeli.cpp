/*
 * Builds a test's information text by appending in a fixed order: captures and dilution, engine
 * speed, cut-off, then the motive. The steps share the TesteEmGravacao they are given, so the call
 * order is the line order. One writer object is created on first use and handed to each caller.
 */
#include "geracoes/dumeli/resultados_dumeli.h"

#include "results/informacoes.h"

namespace fumetra::normframework {
namespace {

// What went wrong, then where, with the registered speeds, on one line.
void AcrescentaFalhaRpmComReferencias(TesteEmGravacao& teste) {
  const TGeral& g = teste.geral;
  if (g.Rpm.Resultado == TResultadoLocal::rpmOk) return;
  const auto m = [&teste](std::string_view chave) { return teste.textos.Mensagem(chave); };
  const std::string_view chave = ChaveFalhaRpm(g);
  // An empty key only drops the opening words; the part chosen by RpmErroIn is still added.
  std::string linha = chave.empty() ? std::string() : m(chave);
  switch (g.RpmErroIn) {
    case TTipoRotacao::rML:
      linha += " " + m("msgMLRef") + " (" + std::to_string(teste.rpmRegistradoML) + ") / " + m("msgVariacaoML") + " (" +
               g.RpmValorErroStr + ")";
      break;
    case TTipoRotacao::rMA:
      // Prints the speed read, RpmValorErro, where the other two cases print a registered speed.
      linha += " " + m("msgMAErro") + " - " + m("msgValorLido") + " (" + std::to_string(g.RpmValorErro) + ")";
      break;
    case TTipoRotacao::rCorte:
      linha += " - " + m("msgCorteRef") + " - " + std::to_string(teste.rpmRegistradoRC);
      break;
    case TTipoRotacao::rNil:
      break;
  }
  AcrescentaLinha(teste, linha);
}

}  // namespace

void TEscritaResultadosDumeli::MontaInformacoes(TesteEmGravacao& teste) const {
  AcrescentaCapturasEDiluicao(teste);
  AcrescentaFalhaRpmComReferencias(teste);
  AcrescentaCorteForaDaFaixa(teste);
  const TMotivoRepInterr motivo = teste.geral.MotivoRepInterr;
  // repGases has its message fixed here; a different motive with an empty key adds no line.
  if (motivo == TMotivoRepInterr::repGases) {
    AcrescentaMensagem(teste, "msgRepGases");
  } else if (const std::string_view chave = ChaveDoMotivo(motivo); !chave.empty()) {
    AcrescentaMensagem(teste, chave);
  }
}

// A type other than rMA, rCorte included, gets the idle speed.
uint32_t TEscritaResultadosDumeli::RpmDaFase(const TesteEmGravacao&, const TRpm& rpm, TTipoRotacao tipo) const {
  return tipo == TTipoRotacao::rMA ? rpm.MedidoMA : rpm.MedidoML;
}

const TEscritaResultados& EscritaResultadosDumeli() {
  static const TEscritaResultadosDumeli escrita;
  return escrita;
}

}  // namespace fumetra::normframework

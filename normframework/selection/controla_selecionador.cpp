#include "selection/controla_selecionador.h"

namespace fumetra::normframework {

namespace {

constexpr std::string_view kLimitesRotacao = "limites_rotacao";
constexpr std::string_view kLimitesDieselRot = "limites_diesel_rot";

}  // namespace

std::string SequenciaDaCategoriaAtual(TCategoriaVeiculo categoria) {
  switch (categoria) {
    case TCategoriaVeiculo::Carro: return "SequenciaCarro";
    case TCategoriaVeiculo::Moto: return "SequenciaMoto";
    case TCategoriaVeiculo::Utilitario: return "SequenciaUtilitario";
    case TCategoriaVeiculo::Caminhao: return "SequenciaCaminhao";
    case TCategoriaVeiculo::Diesel: break;
  }
  return {};
}

int32_t TControlaSelecionador::Executa() {
  const ini::IniDocument arquivo = ambiente_.ArquivoPassos(equipamento_);
  const TListaPassos comum = LeListaPassos(arquivo, "SequenciaComum");
  estado_ = ambiente_.RecarregaConfiguracao();
  TCategoriaVeiculo categoria = estado_.Tipo;
  pronto_ = false;
  size_t inicio = 0;
  int32_t chegada = 0;
  int32_t resposta = 0;
  while (resposta != kSelCancela && !pronto_) {
    perguntou_ = false;
    resposta = ExecutaSequencia(comum, inicio, chegada);
    // Only a back from a vehicle list enters the common list at its end; every other pass starts
    // at its first step, so back on the first common step asks that step again.
    inicio = 0;
    chegada = 0;
    if (estado_.Tipo != categoria) {
      // A new category starts with no fuels chosen.
      ambiente_.ApagaCombustiveis();
      categoria = estado_.Tipo;
    }
    if (resposta == kSelCancela || pronto_) break;
    if (resposta == kSelProximo && estado_.TipoTeste != domain::TTipoTeste::Simples) {
      TListaPassos veiculo;
      if (Opacimetro()) {
        veiculo = SequenciaDiesel();
      } else if (const std::string secao = sequenciaDaCategoria_(estado_.Tipo); !secao.empty()) {
        veiculo = LeListaPassos(arquivo, secao);
      }
      resposta = ExecutaSequencia(veiculo, 0, 0);
      if (resposta == kSelVolta && !comum.empty()) {
        inicio = comum.size() - 1;
        chegada = kSelVolta;
      }
    }
    // Lists with no step that can be asked would repeat without end: the selection stops, not
    // ready, as if cancelled.
    if (!perguntou_) break;
  }
  return resposta;
}

int32_t TControlaSelecionador::ExecutaSequencia(const TListaPassos& passos, size_t inicio, int32_t chegada) {
  // Signed, because back on the first step leaves the list below its start.
  auto posicao = static_cast<std::ptrdiff_t>(inicio);
  const auto fim = static_cast<std::ptrdiff_t>(passos.size());
  int32_t resposta = chegada;
  while (posicao >= 0 && posicao < fim) {
    const std::string& node = passos[static_cast<size_t>(posicao)];
    const bool pulado =
        node.empty() || (node == kLimitesRotacao && estado_.TipoTeste != domain::TTipoTeste::Oficial);
    if (pulado) {
      // A step that is not asked is passed in the direction the operator was moving.
      resposta = resposta == kSelVolta ? kSelVolta : kSelProximo;
    } else {
      resposta = ambiente_.SolicitaSelecionador(node);
      perguntou_ = true;
      estado_ = ambiente_.RecarregaConfiguracao();
    }
    if (resposta == kSelProximo) {
      if (!pulado && node == kLimitesDieselRot) {
        resposta = ExecutaSequenciaRotacaoDiesel();
        if (resposta == kSelCancela) break;
        if (resposta == kSelVolta) --posicao;  // with the step below: this node is asked again
      }
      pronto_ = estado_.ProntoPraTeste;
      if (pronto_) break;
      ++posicao;
    } else if (resposta == kSelVolta) {
      --posicao;
    } else if (resposta == kSelCancela) {
      break;
    }
  }
  return resposta;
}

int32_t TControlaSelecionador::ExecutaSequenciaRotacaoDiesel() {
  const ini::IniDocument arquivo = ambiente_.ArquivoPassos(domain::TEquipamento::eqOpacimetro);
  estado_ = ambiente_.ReleSelecao();
  const char* secao = estado_.RotacaoPorFaixa == 1 ? "SequenciaDiesel_rc_faixa" : "SequenciaDiesel_rc_valor";
  return ExecutaSequencia(LeListaPassos(arquivo, secao), 0, 0);
}

TListaPassos TControlaSelecionador::SequenciaDiesel() {
  const ini::IniDocument arquivo = ambiente_.ArquivoPassos(domain::TEquipamento::eqOpacimetro);
  estado_ = ambiente_.ReleSelecao();
  const std::string secao = estado_.TipoTeste == domain::TTipoTeste::Oficial
                                ? "SequenciaDiesel" + std::to_string(estado_.DigitarRotacao)
                                : std::string("SequenciaDiesel0");
  return LeListaPassos(arquivo, secao);
}

}  // namespace fumetra::normframework

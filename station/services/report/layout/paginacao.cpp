#include "report/layout/paginacao.h"

#include <algorithm>

#include "report/layout/expressoes.h"

namespace fumetra::services::relatorio {
namespace {

// A band bound to the current rows: its items relative to the band and its final height.
struct TBandaPronta {
  std::vector<TItemPagina> itens;
  double altura = 0;
};

class TPaginador {
 public:
  TPaginador(const TLayoutRelatorio& layout, const TDadosRelatorio& dados, const TVariaveisRelatorio& variaveis,
             const TMedidorTexto& medidor)
      : layout_(layout), dados_(dados), variaveis_(variaveis), medidor_(medidor) {
    for (const TBanda& banda : layout.bandas) {
      if (banda.tipo == TTipoBanda::CabecalhoPagina) cabecalhos_.push_back(&banda);
      if (banda.tipo == TTipoBanda::RodapePagina) rodapes_.push_back(&banda);
    }
  }

  TRelatorioPreparado Prepara() {
    relatorio_.largura = layout_.largura;
    relatorio_.altura = layout_.altura;
    NovaPagina();
    for (const TBanda& banda : layout_.bandas) {
      if (banda.tipo == TTipoBanda::Titulo) Coloca(Prepara(banda));
    }
    for (const TBanda& banda : layout_.bandas) {
      if (banda.tipo == TTipoBanda::Dados) Emite(banda);
    }
    for (const TBanda& banda : layout_.bandas) {
      if (banda.tipo == TTipoBanda::Sumario) Coloca(Prepara(banda));
    }
    FechaPagina();
    const int total = static_cast<int>(relatorio_.paginas.size());
    for (int i = 0; i < total; ++i) {
      for (TItemPagina& item : relatorio_.paginas[i].itens) item.texto = PreenchePaginas(item.texto, i + 1, total);
    }
    return std::move(relatorio_);
  }

 private:
  void Emite(const TBanda& banda) {
    if (banda.dataset.empty()) {
      Coloca(Prepara(banda));
      for (const TBanda& filha : banda.filhas) Emite(filha);
      return;
    }
    const TDataSetRelatorio* dataSet = dados_.Busca(banda.dataset);
    if (dataSet == nullptr) return;
    const std::string chave = ChaveDataSet(dataSet->nome);
    for (const size_t linha : dados_.Linhas(*dataSet, atuais_)) {
      atuais_[chave] = linha;
      Coloca(Prepara(banda));
      for (const TBanda& filha : banda.filhas) Emite(filha);
    }
    atuais_.erase(chave);
  }

  TBandaPronta Prepara(const TBanda& banda) const {
    TBandaPronta pronta;
    pronta.altura = banda.altura;
    for (const TObjeto& objeto : banda.objetos) {
      TItemPagina item;
      item.tipo = objeto.tipo;
      item.x = objeto.x;
      item.y = objeto.y;
      item.largura = objeto.largura;
      item.altura = objeto.altura;
      item.fonte = objeto.fonte;
      item.alinhamento = objeto.alinhamento;
      item.borda = objeto.borda;
      item.cor = objeto.cor;
      item.fundo = objeto.fundo;
      item.espessura = objeto.espessura;
      item.arquivo = objeto.arquivo;
      if (objeto.tipo == TTipoObjeto::Texto) {
        const TContextoExpressao contexto{variaveis_, dados_, atuais_, objeto.decimais};
        item.texto = ExpandeTexto(objeto.texto, contexto);
        if (objeto.cresce) {
          item.altura = std::max(objeto.altura, medidor_.AlturaTexto(item.texto, objeto.fonte, objeto.largura));
        }
      }
      if (objeto.tipo != TTipoObjeto::Linha) pronta.altura = std::max(pronta.altura, item.y + item.altura);
      pronta.itens.push_back(std::move(item));
    }
    return pronta;
  }

  double Rodape() const {
    double altura = 0;
    for (const TBanda* banda : rodapes_) altura += banda->altura;
    return altura;
  }

  double Limite() const { return layout_.altura - layout_.margemInf - Rodape(); }

  void NovaPagina() {
    relatorio_.paginas.emplace_back();
    cursor_ = layout_.margemSup;
    for (const TBanda* banda : cabecalhos_) Posiciona(Prepara(*banda));
    inicioCorpo_ = cursor_;
  }

  void FechaPagina() {
    cursor_ = Limite();
    for (const TBanda* banda : rodapes_) Posiciona(Prepara(*banda));
  }

  void Coloca(TBandaPronta banda) {
    if (cursor_ + banda.altura > Limite() && cursor_ > inicioCorpo_) {
      FechaPagina();
      NovaPagina();
    }
    Posiciona(std::move(banda));
  }

  void Posiciona(TBandaPronta banda) {
    std::vector<TItemPagina>& itens = relatorio_.paginas.back().itens;
    for (TItemPagina& item : banda.itens) {
      item.x += layout_.margemEsq;
      item.y += cursor_;
      itens.push_back(std::move(item));
    }
    cursor_ += banda.altura;
  }

  const TLayoutRelatorio& layout_;
  const TDadosRelatorio& dados_;
  const TVariaveisRelatorio& variaveis_;
  const TMedidorTexto& medidor_;
  std::vector<const TBanda*> cabecalhos_, rodapes_;
  TLinhasAtuais atuais_;
  TRelatorioPreparado relatorio_;
  double cursor_ = 0;
  double inicioCorpo_ = 0;
};

}  // namespace

TRelatorioPreparado PreparaRelatorio(const TLayoutRelatorio& layout, const TDadosRelatorio& dados,
                                     const TVariaveisRelatorio& variaveis, const TMedidorTexto& medidor) {
  return TPaginador(layout, dados, variaveis, medidor).Prepara();
}

}  // namespace fumetra::services::relatorio

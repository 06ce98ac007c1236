/*
 * Lays the bands out on pages from top to bottom. TPaginador opens a page, runs the title, data
 * and summary bands in that order whatever their order in the layout, and closes the last page.
 * Prepara(banda) binds a band to the current rows, Coloca finds its page and Posiciona writes its
 * items and moves cursor_. Emite keeps the current rows in atuais_ while it walks a data set, so
 * child bands see them, and so do headers and footers of pages broken meanwhile. Page numbers are
 * filled in last.
 */
#include "report/layout/paginacao.h"

#include <algorithm>

#include "report/layout/banda_pronta.h"
#include "report/layout/expressoes.h"

namespace fumetra::services::relatorio {
namespace {

// Works for one report only: Prepara() moves the result out at its end. It keeps references to its
// arguments and pointers to the layout's bands, which must outlive it.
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
    // Both the whole text and its broken lines carry markers. The lines are not broken again, so
    // they were measured with the marker in place of the number.
    for (int i = 0; i < total; ++i) {
      for (TItemPagina& item : relatorio_.paginas[i].itens) {
        item.texto = PreenchePaginas(item.texto, i + 1, total);
        for (std::string& linha : item.linhas) linha = PreenchePaginas(linha, i + 1, total);
      }
    }
    return std::move(relatorio_);
  }

 private:
  // Without a data set the band and its children come once; with an unknown one, nothing is
  // printed, children included.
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
      // Set before the band is prepared, because its expressions and its children's data sets are
      // looked up with this row.
      atuais_[chave] = linha;
      Coloca(Prepara(banda));
      for (const TBanda& filha : banda.filhas) Emite(filha);
    }
    // Bands after this one must not see its last row.
    atuais_.erase(chave);
  }

  TBandaPronta Prepara(const TBanda& banda) const {
    return PreparaBanda(banda, TFonteDados{variaveis_, dados_, atuais_}, medidor_);
  }

  double Rodape() const {
    double altura = 0;
    for (const TBanda* banda : rodapes_) altura += banda->altura;
    return altura;
  }

  // The lowest point the body may reach: 297 high with a margin of 10 and footers of 15 gives 272.
  double Limite() const { return layout_.altura - layout_.margemInf - Rodape(); }
  bool PaginaVazia() const { return cursor_ <= inicioCorpo_ + kTolerancia; }

  void NovaPagina() {
    relatorio_.paginas.emplace_back();
    cursor_ = layout_.margemSup;
    // Placed directly and not through Coloca, which could break the page and come back here.
    for (const TBanda* banda : cabecalhos_) Posiciona(Prepara(*banda));
    // Taken after the headers, so PaginaVazia means that no body band has used up height yet.
    inicioCorpo_ = cursor_;
  }

  void FechaPagina() {
    // Moves the footer to its fixed place, however little the body has filled.
    cursor_ = Limite();
    for (const TBanda* banda : rodapes_) Posiciona(Prepara(*banda));
  }

  void Quebra() {
    FechaPagina();
    NovaPagina();
  }

  // A band that fits goes below the last one; one that fits on a page of its own starts the next
  // page; a taller one fills this page and goes on over the next ones.
  void Coloca(TBandaPronta banda) {
    // With the body from 40 to 272 and the cursor at 200, a band of 100 would end at 300; it fits
    // in 232, so it moves to the next page whole. One of 300 is divided within the 72 left.
    while (cursor_ + banda.altura > Limite() + kTolerancia) {
      if (!PaginaVazia() && banda.altura <= Limite() - inicioCorpo_ + kTolerancia) {
        Quebra();
        continue;
      }
      const double livre = Limite() - cursor_;
      double corte = livre > kTolerancia ? PontoDeDivisao(banda, livre) : 0;
      // No usable point to divide at: try again on a fresh page, and only there force a cut, so
      // that each division takes some height off the band.
      if (corte <= kTolerancia) {
        if (!PaginaVazia()) {
          Quebra();
          continue;
        }
        if (livre <= kTolerancia) break;  // the header fills the page: nothing can go below it
        corte = livre;                    // an item taller than a page is cut at its end
      }
      auto [acima, abaixo] = DivideBanda(banda, corte);
      Posiciona(std::move(acima));
      if (abaixo.itens.empty()) return;  // only the band's empty tail is left
      Quebra();
      banda = std::move(abaixo);
    }
    Posiciona(std::move(banda));
  }

  // Turns positions within the band into positions on the page, always the last one, and leaves
  // cursor_ at the band's lower end.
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

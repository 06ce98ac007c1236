/*
 * Turns the definitions in a parameter file into a row of panels and answers for them by index or
 * name. GetParams discards the old panels and builds new ones, and SaveParams writes names and
 * visibility back to the same file. The entries are QPointers, so a panel destroyed elsewhere
 * leaves a null entry that the loops skip and the indices of the others do not shift. Handlers are
 * kept in the list as well as in the panels, so they survive a rebuild.
 */
#include "panels/lista_params.h"

#include <QWidget>

#include "config/conf_geral.h"
#include "panels/arquivo_params.h"
#include "panels/formula_params.h"

namespace fumetra::ui {
namespace {

std::string ArquivoConfigurado() {
  config::TConfGeral& conf = config::TConfGeral::GI();
  return services::CaminhoArquivoParams(conf.Regional().NormaAtual, conf.Equipamento());
}

}  // namespace

TListaParams::TListaParams(domain::TTipoTeste tipo, QWidget* area)
    : TListaParams(ArquivoConfigurado(), config::TConfGeral::GI().Regional().SiglaIdioma(), tipo, area) {}

TListaParams::TListaParams(std::string arquivo, std::string siglaIdioma, domain::TTipoTeste tipo, QWidget* area)
    : arquivo_(std::move(arquivo)), siglaIdioma_(std::move(siglaIdioma)), area_(area) {
  GetParams(tipo);
}

TListaParams::~TListaParams() { Libera(); }

void TListaParams::Libera() {
  // The test leaves out panels already destroyed elsewhere, which would otherwise be deleted
  // twice.
  for (QPointer<TParam>& painel : lista_) {
    if (painel) {
      painel->hide();
      delete painel.data();
    }
  }
  lista_.clear();
}

void TListaParams::GetParams(domain::TTipoTeste tipo) {
  // Pointers obtained earlier from Lista or ParamOf are dead after this call.
  Libera();
  const std::vector<services::TDefParam> defs = services::LeArquivoParams(arquivo_, siglaIdioma_);
  lista_.reserve(defs.size());
  for (const services::TDefParam& def : defs) {
    auto* painel = new TParam(QString::fromStdString(def.Nome), area_);
    painel->SetOficial(def.Oficial);
    painel->SetCompleto(def.Completo);
    painel->SetSimples(def.Simples);
    painel->SetGrafico(def.Grafico);
    painel->Mostra(services::ExibeNoTeste(def, tipo));
    painel->SetParam(QString::fromStdString(def.Descricao), QString::fromStdString(def.Formato), 0, 0);
    painel->SetFormula(QString::fromStdString(def.Formula));
    // The stored handlers are handed to each new panel. They are still empty when the constructor
    // runs this, and SetOnFull and SetOnClickExtra fill them in later.
    painel->SetOnFull(onFull_);
    painel->SetOnClickExtra(onClickExtra_);
    lista_.emplace_back(painel);
  }
}

bool TListaParams::SaveParams() const {
  std::vector<std::pair<std::string, bool>> paineis;
  paineis.reserve(lista_.size());
  for (const QPointer<TParam>& painel : lista_) {
    // Destroyed panels are left out, so fewer entries than Count() may be written.
    if (painel) paineis.emplace_back(painel->objectName().toStdString(), painel->Visivel());
  }
  return services::GravaVisibilidadeParams(arquivo_, paineis);
}

TParam* TListaParams::ParamOf(const QString& nome) const {
  const int indice = IndexOf(nome);
  // The index can be used without a further check, because IndexOf returns only positions of
  // living panels or -1.
  return indice < 0 ? nullptr : lista_[static_cast<size_t>(indice)].data();
}

int TListaParams::IndexOf(const QString& nome) const {
  for (size_t i = 0; i < lista_.size(); ++i) {
    // A destroyed panel is passed over, so a later one with the same name can then be found.
    if (lista_[i] && lista_[i]->objectName() == nome) return static_cast<int>(i);
  }
  return -1;
}

TParam* TListaParams::Lista(int indice) const {
  if (indice < 0 || indice >= Count()) return nullptr;
  return lista_[static_cast<size_t>(indice)].data();
}

bool TListaParams::Visibled(int indice) const {
  const TParam* painel = Lista(indice);
  return painel && painel->Visivel();
}

void TListaParams::SetVisibled(int indice, bool visivel) {
  TParam* painel = Lista(indice);
  // Setting the state a panel already has ends here, so the host is not asked to lay out again for
  // nothing.
  if (!painel || painel->Visivel() == visivel) return;
  painel->Mostra(visivel);
  if (onRefresh_) onRefresh_();
}

int TListaParams::VisibleCount() const {
  int visiveis = 0;
  for (const QPointer<TParam>& painel : lista_) {
    if (painel && painel->Visivel()) ++visiveis;
  }
  return visiveis;
}

void TListaParams::CalculaParam(int indice) {
  TParam* alvo = Lista(indice);
  if (!alvo) return;
  std::vector<services::ValorNomeado> valores;
  valores.reserve(lista_.size());
  // Hidden panels count too, and so does the target itself: its value from before this calculation
  // is among the inputs under its own name.
  for (const QPointer<TParam>& painel : lista_) {
    if (painel) valores.push_back({painel->objectName().toStdString(), painel->Valor()});
  }
  alvo->SetValue(services::CalculaFormula(alvo->Formula().toStdString(), valores));
}

void TListaParams::ClearValues() {
  for (const QPointer<TParam>& painel : lista_) {
    if (painel) painel->Clear();
  }
}

void TListaParams::SetOnFull(TfrmParam::Evento evento) {
  // Kept for panels that a later GetParams builds; the loop serves those that exist now.
  onFull_ = std::move(evento);
  for (const QPointer<TParam>& painel : lista_) {
    if (painel) painel->SetOnFull(onFull_);
  }
}

void TListaParams::SetOnClickExtra(TfrmParam::Evento evento) {
  onClickExtra_ = std::move(evento);
  for (const QPointer<TParam>& painel : lista_) {
    if (painel) painel->SetOnClickExtra(onClickExtra_);
  }
}

}  // namespace fumetra::ui

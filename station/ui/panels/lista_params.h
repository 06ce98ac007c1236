#pragma once
// The parameter panels of one test, in the order of the regulation's parameter file, docked into
// the test window's parameter area. The host and the plug-in address a panel by its name (letter
// case as written; with two panels of one name, the first). The list owns its panels.
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "domain/enumerations.h"
#include "panels/param.h"

class QWidget;

namespace fumetra::ui {

class TListaParams {
 public:
  // The panels of the configured instrument's file in the current regulation (none when no
  // instrument is configured), in the configured language.
  TListaParams(domain::TTipoTeste tipo, QWidget* area);
  // The panels of a given file (stored or native path) in a language ("PT", "EN", "ES").
  TListaParams(std::string arquivo, std::string siglaIdioma, domain::TTipoTeste tipo, QWidget* area);
  ~TListaParams();
  TListaParams(const TListaParams&) = delete;
  TListaParams& operator=(const TListaParams&) = delete;

  // Builds the panels anew from the file for a kind of test.
  void GetParams(domain::TTipoTeste tipo);
  // Writes the count and each panel's name and current visibility to the file; false when the
  // file could not be written.
  bool SaveParams() const;

  TParam* ParamOf(const QString& nome) const;
  int IndexOf(const QString& nome) const;
  // Null for an index outside the list (or a panel whose window is gone).
  TParam* Lista(int indice) const;
  bool Visibled(int indice) const;
  // Docks and shows, or hides and undocks, panel `indice`; the host relays out when it changed.
  void SetVisibled(int indice, bool visivel);
  int Count() const { return static_cast<int>(lista_.size()); }
  int VisibleCount() const;

  // Evaluates the formula of panel `indice` over every panel's current value and shows it there.
  void CalculaParam(int indice);
  void ClearValues();

  void SetOnRefresh(std::function<void()> evento) { onRefresh_ = std::move(evento); }
  const std::function<void()>& OnRefresh() const { return onRefresh_; }
  // The full-view handler, copied into every panel.
  void SetOnFull(TfrmParam::Evento evento);
  const TfrmParam::Evento& OnFull() const { return onFull_; }
  void SetOnClickExtra(TfrmParam::Evento evento);
  const std::string& Arquivo() const { return arquivo_; }

 private:
  void Libera();

  std::string arquivo_;
  std::string siglaIdioma_;
  QPointer<QWidget> area_;
  std::vector<QPointer<TParam>> lista_;
  std::function<void()> onRefresh_;
  TfrmParam::Evento onFull_;
  TfrmParam::Evento onClickExtra_;
};

}  // namespace fumetra::ui

#pragma once
// A panel of the regulation's parameter file: a TfrmParam with the file's switches and formula.
#include <QString>

#include "panels/frm_param.h"

namespace fumetra::ui {

class TParam : public TfrmParam {
  Q_OBJECT
 public:
  using TfrmParam::TfrmParam;

  const QString& Formula() const { return formula_; }
  void SetFormula(const QString& formula) { formula_ = formula; }
  bool Oficial() const { return oficial_; }
  void SetOficial(bool oficial) { oficial_ = oficial; }
  bool Completo() const { return completo_; }
  void SetCompleto(bool completo) { completo_ = completo; }
  bool Simples() const { return simples_; }
  void SetSimples(bool simples) { simples_ = simples; }
  bool Grafico() const { return grafico_; }
  // Also lets a touch on the display switch to the graph, or not.
  void SetGrafico(bool grafico) {
    grafico_ = grafico;
    SetDisplayClicavel(grafico);
  }

 private:
  QString formula_;
  bool oficial_ = false;
  bool completo_ = false;
  bool simples_ = false;
  bool grafico_ = false;
};

}  // namespace fumetra::ui

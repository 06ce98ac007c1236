#pragma once
// The scenario player's control calls made straight on an engine in the same process (the
// plug-in's exports do the same through the boundary).
#include "engine/normativa.h"
#include "scenario_player.h"

namespace fumetra::normframework::testing {

class TAlvoEngine : public testhost::TAlvoControle {
 public:
  explicit TAlvoEngine(TNormativa& engine) : e_(engine) {}
  domain::TResultado IniciaTeste() override { return e_.IniciaTeste(); }
  void Interrompe() override { e_.Interrompe(); }
  void SetPausa(bool valor) override { e_.SetPausa(valor); }
  bool GetPausa() override { return e_.Pausa(); }
  void SetRpmEnabled(bool valor) override { e_.SetRpmEnabled(valor); }
  bool GetRpmEnabled() override { return e_.RpmEnabled(); }
  void SetTempEnabled(bool valor) override { e_.SetTempEnabled(valor); }
  bool GetTempEnabled() override { return e_.TempEnabled(); }
  bool GetCaptacaoRPM() override { return e_.GetCaptacaoRPM(); }
  void SalvaContinuo() override { e_.SalvaContinuo(); }
  void Desatribui(std::string_view callback) override {
#define FUMETRA_UNASSIGN(event) \
  if (callback == #event) e_.Callbacks().OnDll##event = nullptr;
    FUMETRA_PLUGIN_CALLBACKS(FUMETRA_UNASSIGN)
#undef FUMETRA_UNASSIGN
  }

 private:
  TNormativa& e_;
};

}  // namespace fumetra::normframework::testing

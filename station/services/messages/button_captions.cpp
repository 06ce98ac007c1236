/*
 * Looks up button captions in a fixed table by code or name, and keeps the current set in one
 * process-wide object built on first use. A language change is stored first and then drives the
 * lookup.
 */
#include "messages/button_captions.h"

#include <array>

namespace fumetra::services {
namespace {

struct CaptionRow {
  std::string_view sigla, nome;
  std::array<std::string_view, 7> legendas;  // Yes, No, Cancel, OK, Retry, Abort, Ignore
};

constexpr CaptionRow kLegendas[] = {
    {"PT", "Português", {"&Sim", "&Não", "&Cancelar", "&OK", "&Tentar Novamente", "&Abortar", "&Ignorar"}},
    {"EN", "English", {"&Yes", "&No", "&Cancel", "&OK", "&Retry", "&Abort", "&Ignore"}},
    {"ES", "Español", {"&Sí", "&No", "&Cancelar", "&OK", "&Vuelva a Intentar", "&Abortar", "&Ignorar"}},
};

}  // namespace

bool TLegendasBotoes::Vazias() const {
  return sim.empty() && nao.empty() && cancelar.empty() && ok.empty() && tentarNovamente.empty() && abortar.empty() &&
         ignorar.empty();
}

bool LegendasDoIdioma(std::string_view idioma, TLegendasBotoes& legendas) {
  for (const CaptionRow& row : kLegendas) {
    if (idioma != row.sigla && idioma != row.nome) continue;
    const auto& l = row.legendas;
    // Filled by position: the table's column order must match the member order of TLegendasBotoes,
    // or buttons get each other's captions.
    legendas = TLegendasBotoes{std::string(l[0]), std::string(l[1]), std::string(l[2]), std::string(l[3]),
                               std::string(l[4]), std::string(l[5]), std::string(l[6])};
    return true;
  }
  return false;
}

TMensagens& TMensagens::GetInstance() {
  static TMensagens mensagens;
  return mensagens;
}

void TMensagens::SetIdioma(std::string_view idioma) {
  if (idioma == fIdioma_) return;
  fIdioma_ = std::string(idioma);
  // The result can be ignored because a failed lookup never touches its output.
  LegendasDoIdioma(fIdioma_, legendas_);
}

}  // namespace fumetra::services

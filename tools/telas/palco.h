#pragma once
// The station as the scenes need it: an installation copy, and for each scene the configuration
// set (language, instrument, regulation) and a main window over the whole screen whose start-up has
// run, with recognition, import, update check and its messages left out.
#include <map>
#include <memory>
#include <string>

#include "cena.h"

namespace fumetra::ui {
class TTraducoesQt;
}

namespace fumetra::telas {

class TPalco {
 public:
  // instalacao: a copy of the staged installation that the scenes may write into.
  explicit TPalco(std::string instalacao);
  ~TPalco();

  // Runs the scene in the language on the primary screen; the inspector sees every view of it.
  // False when the scene showed nothing (a window that never became ready).
  bool Executa(const TCena& cena, const std::string& idioma, const TInspetor& inspetor);

  const std::string& Instalacao() const { return instalacao_; }

 private:
  void RestauraConfiguracao();

  std::string instalacao_;
  std::map<std::string, std::string> originais_;  // configuration files as the copy came
  std::unique_ptr<ui::TTraducoesQt> traducoesQt_;
};

// A copy of the staged installation for the scenes in the folder: its files copied, the large ones
// (programs and plug-ins, which no scene writes) linked to the stage's. Its root.
std::string CopiaInstalacao(const std::string& pasta);

// The languages of the station, in the catalogue's order.
const std::vector<std::string>& IdiomasEstacao();

}  // namespace fumetra::telas

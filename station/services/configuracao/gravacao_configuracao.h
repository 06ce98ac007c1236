#pragma once
// What "Ok" of the configuration window stores, and where: the language in res_opcoes.ini, the
// chosen regulation (then the vehicle answers of the previous one deleted), the workshop's data
// in [Oficina] of empresa.ini and the instrument's registration data. Each file is replaced whole
// or not at all; what could not be written is reported, and the configuration in memory is kept
// in step with what the files hold.
#include <optional>
#include <string>
#include <vector>

#include "config/conf_geral.h"
#include "domain/records.h"

namespace fumetra::services::configuracao {

struct TEscolhasConfig {
  std::string idioma;
  int indiceNorma = -1;  // position in TConfGeral::Normas(), -1 for none chosen
  std::string oficinaNome;
  std::string oficinaEndereco;
  std::string oficinaOutros;
  // The logo's new stored name ("oficina.jpg") once the picture has been saved; none keeps the
  // name stored now.
  std::optional<std::string> logotipo;
  domain::TDadosEquip dadosEquip;
};

struct TResultadoGravacao {
  std::vector<std::string> falhas;  // the files that could not be written
  // Files that had to go and could not be removed: the previous regulation's vehicle answers
  // (native path), once the new regulation is stored.
  std::vector<std::string> naoRemovidos;
  bool normaAlterada = false;
  // The option screens the chosen regulation asks for, in order (empty with no regulation chosen).
  std::vector<std::string> nodes;
};

// Stores the choices, then rereads the configuration. A regulation other than the current one is
// stored first; the vehicle answers file is deleted only once that succeeded.
TResultadoGravacao GravaConfiguracao(config::TConfGeral& conf, const TEscolhasConfig& escolhas);

}  // namespace fumetra::services::configuracao

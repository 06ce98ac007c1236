#pragma once
// One regulation folder as read from its Geral\Geral.ini.
//
// Folder and file paths are kept in their stored form: the installation folder (native) followed
// by a tail with '\' separators, such as "/opt/fumetra\data\Normas\Cendoro". DiretorioRelativo
// ("\data\Normas\Cendoro") is what res_opcoes.ini and the result files hold and what is compared
// for equality; paths are resolved against the disk only when a file is opened.
#include <array>
#include <string>
#include <vector>

#include "domain/records.h"

namespace fumetra::domain {

struct TNorma {
  std::string DiretorioRelativo;
  std::string Diretorio;
  std::string Descricao;
  std::string Tabela;
  std::string Extra;
  std::string Versao;
  std::string Pais;
  bool eqK7 = false;          // the regulation supports the gas analyser
  bool eqOpacimetro = false;  // the regulation supports the opacimeter
  std::string Dll;            // the plug-in file
  // [1] ParamsK7.ini, [2] ParamsOpa.ini (indexed by the instrument's ordinal; [0] stays empty).
  std::array<std::string, 3> Parametros;
  TInspecaoVisual PreInsp;
  TInspecaoVisual Insp;
  std::string XmlConfig;
  std::string XmlPreInspecaoCarro;  // never filled
  std::string XmlInspecaoCarro;     // never filled
  std::string XmlPreInspecaoMoto;   // never filled
  std::string XmlInspecaoMoto;      // never filled
  std::vector<std::string> NodesConf;  // name=value lines
};

using TArrayNormas = std::vector<TNorma>;

}  // namespace fumetra::domain

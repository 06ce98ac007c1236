#pragma once
// Plain records shared by the station and the plug-ins (all copied on assignment).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/enumerations.h"

namespace fumetra::domain {

// Absorption coefficient k (1/m) current and peak, opacity N (%) current and peak.
struct TOpacidade {
  double OpacInst = 0;
  double OpacInstPico = 0;
  double OpacPorc = 0;
  double OpacPorcPico = 0;
};

// The opacimeter's full reading (also the simulator's answer).
struct TMedicoesOpa {
  double Opacidade_Inst = 0;
  double Opacidade_Porc = 0;
  double Opacidade_InstPico = 0;
  double Opacidade_PorcPico = 0;
  double Rotacao = 0;
  double RotacaoPico = 0;
  double Temperatura_Motor = 0;
  double Temperatura_Fumi = 0;
  double Temperatura_Camara = 0;
  double Temperatura_Ambiente = 0;
  double Pressao_Camera = 0;
  double Tensao_Bateria = 0;
};

// Registration data of one instrument.
struct TDadosEquip {
  std::string PEF;
  std::string NrSerie;
  std::string Homologacao;
  bool operator==(const TDadosEquip&) const = default;
};

// Indexed by the ordinal of TEquipamento: [1] gas analyser, [2] opacimeter ([0] stays empty).
using TArrayDadosEquip = std::array<TDadosEquip, 3>;

// The workshop's name, address, free information and logo file name.
struct TDadosOficina {
  std::string Nome;
  std::string Endereco;
  std::string Informacoes;
  std::string Logotipo;
};
// The process-wide workshop record that the report fills and reads.
TDadosOficina& DadosOficina();

// OEM switches.
struct TOEM {
  std::string dir_empresa;
  bool opacidade = false;
  bool gases = false;
};

// Details of one stored test as the result details show them.
struct TDetalhesTeste {
  std::string VersaoSoftware;
  std::string Info;
  std::string Alimentacao;
  std::string Extra;
  bool CRCValido = false;
};

// Whether a checklist is shown and what its failure does.
struct TInspecaoVisual {
  bool Exibir = false;
  TAcaoInspecao Acao = TAcaoInspecao::insRejeitar;
};

// One serial frame.
using TArrayByte = std::vector<uint8_t>;
using PArrayByte = TArrayByte*;

}  // namespace fumetra::domain

#pragma once
// What the limits loader needs of the vehicle answers and of the station, as plain values, so
// that the loading and the table search are tested without the singletons.
#include <cstdint>
#include <string>

#include "domain/enumerations.h"
#include "selveic/conf_diesel.h"
#include "selveic/vehicle_enumerations.h"

namespace fumetra::normframework {

class TLeituraLimites;

struct TVeiculoLimites {
  TCategoriaVeiculo Tipo = TCategoriaVeiculo::Carro;
  uint32_t Ano = 0;           // model year
  int32_t Cilindradas = -1;   // cm3, -1 = not given
  uint16_t Tempos = 4;        // engine strokes
  uint32_t NacImport = 1;     // national or imported, as the tables code it
  bool Catalisador = false;
  TRefrigeracao Refrigeracao = TRefrigeracao::Outros;
  int32_t DigitarRotacao = 1;   // 1 = speeds typed by the operator
  int32_t RotacaoPorFaixa = 0;  // 1 = cut-off typed as a range
  TConfDiesel ConfDiesel;
};

struct TAmbienteLimites {
  domain::TEquipamento Equipamento = domain::TEquipamento::eqK7;
  std::string DiretorioNorma;  // the current regulation folder, stored form
  uint32_t Altitude = 0;       // station altitude
  int32_t AnoAtual = 0;        // current calendar year
  // How the plug-in's framework generation reads the files; null: the newest generation's reading.
  const TLeituraLimites* Leitura = nullptr;
};

}  // namespace fumetra::normframework

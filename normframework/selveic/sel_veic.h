#pragma once
// The operator's answers about the vehicle and the test, as the station's option screens leave
// them in <installation>\data\personal\SelVeic.ini. The plug-in reads them after each selector
// step and whenever it reloads its configuration; the limits, the measurement and the result
// files read them through the singleton.
//
// Reading is forgiving by design: a missing file, section or key gives the key's default, an
// integer that does not parse gives the default, and an ordinal outside an enumeration stays
// representable as a value that is none of the known ones (every ordinal that does not fit the
// enumeration's byte reads as 255). Negative values of unsigned answers read as 0.
#include <cstdint>
#include <string>

#include "config/combustivel.h"
#include "domain/enumerations.h"
#include "selveic/chaves_sel_veic.h"
#include "selveic/conf_diesel.h"
#include "selveic/vehicle_enumerations.h"

namespace fumetra::normframework {

class TSelVeic {
 public:
  // The plug-in's instance, created on first use, living until the plug-in is unloaded.
  static TSelVeic& GI();

  // Keeps the folder (native prefix, stored tail: "<installation>\data\personal"), creates it with
  // its parents when missing (a failure is not reported: reads then give the defaults and writes
  // fail), and names the file "<folder>\SelVeic.ini".
  void SetDir(const std::string& dir);
  const std::string& Dir() const { return fDir; }
  const std::string& FileName() const { return fFileName; }

  // The keys of the plug-in's framework generation (the newest generation's until it is set).
  void SetChaves(const TChavesSelVeic& chaves) { fChaves = &chaves; }
  const TChavesSelVeic& Chaves() const;

  // Replaces every answer with the file's, except the cut-off range when the speeds are not typed.
  void ReadConf();
  // Replaces the fuels of the file with the list, and writes the vehicle type, exhausts, year and
  // the generation's own vehicle keys (catalyst, air injection or turbo and national/imported code
  // in the newest); every other key of the file stays as it is. One replacement of the file;
  // false when it could not be written.
  bool WriteConf() const;

  TCategoriaVeiculo Tipo() const { return fTipo; }
  void SetTipo(TCategoriaVeiculo tipo) { fTipo = tipo; }
  uint32_t Ano() const { return fAno; }
  void SetAno(uint32_t ano) { fAno = ano; }
  bool Catalisador() const { return fCatalisador; }
  void SetCatalisador(bool catalisador) { fCatalisador = catalisador; }
  uint16_t NumEscapamentos() const { return fNumEscapamentos; }
  void SetNumEscapamentos(uint16_t numero) { fNumEscapamentos = numero; }
  uint32_t NacImport() const { return fNacImport; }
  void SetNacImport(uint32_t codigo) { fNacImport = codigo; }
  bool InjArTurbo() const { return fInjArTurbo; }
  void SetInjArTurbo(bool injArTurbo) { fInjArTurbo = injArTurbo; }

  TRefrigeracao Refrigeracao() const { return fRefrigeracao; }
  uint16_t Tempos() const { return fTempos; }
  int32_t Cilindradas() const { return fCilindradas; }  // cm3; -1 = not given
  const std::string& CilindradasDesc() const { return fCilindradasDesc; }
  const std::string& Placa() const { return fPlaca; }
  const std::string& Marca() const { return fMarca; }
  const std::string& Modelo() const { return fModelo; }
  const std::string& Proprietario() const { return fProprietario; }
  const TConfDiesel& ConfDiesel() const { return fConfDiesel; }
  const std::string& SisAlimentacao() const { return fSisAlimentacao; }
  domain::TTipoTeste TipoTeste() const { return fTipoTeste; }
  bool ProntoPraTeste() const { return fProntoPraTeste; }
  int32_t DigitarRotacao() const { return fDigitarRotacao; }    // 1 = speeds typed by the operator
  int32_t RotacaoPorFaixa() const { return fRotacaoPorFaixa; }  // 1 = cut-off typed as a range

  // The vehicle's fuels in answer order. After ReadConf only their codes are set; the engine
  // replaces them by the configured fuels of the same codes.
  config::TCombustiveis& Combustiveis() { return fCombustiveis; }
  const config::TCombustiveis& Combustiveis() const { return fCombustiveis; }

 private:
  const TChavesSelVeic* fChaves = nullptr;
  std::string fDir;
  std::string fFileName;

  TCategoriaVeiculo fTipo = TCategoriaVeiculo::Carro;
  uint32_t fAno = 0;
  bool fCatalisador = false;
  uint16_t fNumEscapamentos = 0;
  TRefrigeracao fRefrigeracao = TRefrigeracao::Ar;
  uint16_t fTempos = 0;
  int32_t fCilindradas = 0;
  std::string fCilindradasDesc;
  std::string fPlaca;
  std::string fMarca;
  std::string fModelo;
  std::string fProprietario;
  TConfDiesel fConfDiesel;
  std::string fSisAlimentacao;
  config::TCombustiveis fCombustiveis;
  domain::TTipoTeste fTipoTeste = domain::TTipoTeste::Continuo;
  bool fProntoPraTeste = false;
  int32_t fDigitarRotacao = 0;
  int32_t fRotacaoPorFaixa = 0;
  uint32_t fNacImport = 0;
  bool fInjArTurbo = false;
};

}  // namespace fumetra::normframework

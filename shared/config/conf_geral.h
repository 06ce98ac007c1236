#pragma once
// The station's configuration: the installation folder and the paths derived from it, the
// configured instrument and its registration data, language and altitude, the regulation list
// and the current regulation with its fuels, the OEM switches, and the settings read from their
// file at every use (timings, NOx, on-screen keyboard, recognition).
//
// One instance per process, reached through GI(): the station has one and every plug-in its own
// (each sets the installation folder from its SetDirInstalacao export). Every file operation
// looks at the INI file anew, so a value read at each use reflects the file at that moment and
// every write reaches the file at once; the file is read again only when it changed (IniFile).
// Setters return false when the file could not be written.
// Single-threaded: only the user-interface thread (or a plug-in's caller) uses it.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/backup_settings.h"
#include "config/combustivel.h"
#include "config/regional.h"
#include "domain/enumerations.h"
#include "domain/norma.h"
#include "domain/records.h"
#include "ini/ini_file.h"
#include "paths/caminho_resolvido.h"

namespace fumetra::config {

class TConfGeral {
 public:
  static TConfGeral& GI();

  TConfGeral() = default;
  TConfGeral(const TConfGeral&) = delete;
  TConfGeral& operator=(const TConfGeral&) = delete;

  // Must be set before any other use. Derives the paths of the INI files and starts with fresh
  // regional settings and fuels.
  const std::string& DirInstalacao() const { return dirInstalacao_; }
  void SetDirInstalacao(std::string_view dirInstalacao);

  // Reloads everything that is read once and kept: the vehicle-answers path, language and
  // altitude, the regulation list, the current regulation and its fuels, the registration data
  // of both instruments and the OEM switches.
  void ReadConf();

  // The configured instrument: read from res_opcoes.ini (and written back) while it is none,
  // kept once it is not none or once it is set. A value outside the enumeration reads as none.
  domain::TEquipamento Equipamento();
  bool SetEquipamento(domain::TEquipamento equipamento);

  // The configured instrument's registration data (empty while none is configured). The write
  // replaces it and stores it in empresa.ini; with no instrument configured it does nothing.
  domain::TDadosEquip DadosEquip();
  bool SetDadosEquip(const domain::TDadosEquip& dados);
  const domain::TArrayDadosEquip& ArrayDadosEquip() const { return dadosEquip_; }

  // "\K7", "\Opa", "\" for none; "" for a value outside the enumeration.
  std::string DirEquip();
  // "K7", "Opa", "".
  std::string NomeEquipamento();
  static std::string GetDirEquipE(domain::TEquipamento equipamento);
  static std::string GetNameEquipE(domain::TEquipamento equipamento);

  std::string DirNormas() const;
  std::string GetDirNormasE(domain::TEquipamento) const { return DirNormas(); }
  std::string DirResultados() const;

  const domain::TArrayNormas& Normas() const { return normas_; }
  int NormasCount() const { return static_cast<int>(normas_.size()); }
  TCombustiveis& Combustiveis() { return combustiveis_; }
  const TCombustiveis& Combustiveis() const { return combustiveis_; }
  // The fuel at a position, or null outside the list.
  const TCombustivel* GetCombIndex(int posicao) const { return combustiveis_.Comb(posicao); }
  TRegional& Regional() { return regional_; }
  const TRegional& Regional() const { return regional_; }
  TBackup Backup() const { return TBackup(*this); }
  const domain::TOEM& OEM() const { return oem_; }

  // Stored paths (installation folder followed by a '\' tail); resolve before opening.
  const std::string& IniSelVeic() const { return iniSelVeic_; }
  const std::string& IniConfOpcoes() const { return iniConfOpcoes_.Armazenado(); }
  const std::string& IniEquipamento() const { return iniEquipamento_.Armazenado(); }
  const std::string& IniEmpresa() const { return iniEmpresa_.Armazenado(); }
  // A fresh INI-file object on a stored path.
  static ini::IniFile Arquivo(std::string_view caminho);

  // Writes the current regulation's relative folder as the configured regulation.
  bool SaveNorma();
  bool SetIdioma(std::string_view idioma);

  bool NOxEnabled() const;
  bool SetNOxEnabled(bool status);
  bool TecladoVirtual() const;
  bool SetTecladoVirtual(bool status);
  bool GetReconhecerEquip(domain::TEquipamento equipamento) const;
  bool SetReconhecerEquip(domain::TEquipamento equipamento, bool status);

  // Instrument timings (ms) and limits from equipamento.ini, in the configured instrument's
  // section, read at every use.
  int32_t LimiteLeiturasInstaveis();
  int32_t TimeAutoZero();
  int32_t TimePurga();
  bool SetTimePurga(int32_t ms);
  int32_t TimeEstabilidade();
  int32_t TimeEstabilidadeRC();
  int32_t TimeEstanqueidade();
  int32_t TimeCalibraO2();
  int32_t TimeCapturaML();
  int32_t TimeCapturaRC();

  // The station program's file version (also when asked inside a plug-in).
  std::string VersaoSoftware() const;
  std::string VersaoWindows() const;

 private:
  std::string SecaoEquipamento();
  int32_t Tempo(std::string_view chave, int32_t padrao);
  // The three files of data\conf, resolved once they are found (they are read at every use).
  static ini::IniFile Arquivo(const paths::TCaminhoResolvido& caminho) { return ini::IniFile(caminho.Nativo()); }

  std::string dirInstalacao_;
  paths::TCaminhoResolvido iniEquipamento_;
  paths::TCaminhoResolvido iniConfOpcoes_;
  paths::TCaminhoResolvido iniEmpresa_;
  std::string iniSelVeic_;
  TRegional regional_;
  TCombustiveis combustiveis_;
  domain::TArrayNormas normas_;
  domain::TArrayDadosEquip dadosEquip_;
  domain::TOEM oem_;
  domain::TEquipamento equipamento_ = domain::TEquipamento::eqNil;
};

}  // namespace fumetra::config

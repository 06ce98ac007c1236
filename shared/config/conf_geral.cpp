/*
 * Holds the settings that are loaded once and fetches the others from their INI files on use.
 * SetDirInstalacao fixes the paths, then ReadConf fills the kept values, taking the language first
 * because regulations and fuels are read in it. The configured instrument picks the section for
 * timings and registration data. Setters that keep a value change it in memory before writing, so
 * after a failed write memory and file differ.
 */
#include "config/conf_geral.h"

#include "config/combustiveis_ini.h"
#include "config/ini_values.h"
#include "config/norma_reader.h"
#include "domain/equipamento.h"
#include "fs/file_io.h"
#include "ini/ini_cache.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"
#include "system/file_version.h"
#include "system/windows_version.h"

namespace fumetra::config {
namespace {

using domain::TEquipamento;

// These tails are appended directly to the installation folder, so each needs its leading
// separator.
constexpr std::string_view kEquipamentoIni = "\\data\\conf\\equipamento.ini";
constexpr std::string_view kResOpcoesIni = "\\data\\conf\\res_opcoes.ini";
constexpr std::string_view kEmpresaIni = "\\data\\conf\\empresa.ini";
constexpr std::string_view kSelVeicPadrao = "\\data\\personal\\SelVeic.ini";
constexpr std::string_view kCombustiveisIni = "\\Geral\\Combustiveis.ini";

// The enumeration's value is the slot in dadosEquip_ and also the number stored in the INI file,
// so renumbering it would affect both.
size_t Indice(TEquipamento e) { return static_cast<size_t>(e); }

}  // namespace

TConfGeral& TConfGeral::GI() {
  static TConfGeral instance;
  return instance;
}

ini::IniFile TConfGeral::Arquivo(std::string_view caminho) { return ini::IniFile(paths::Resolve(caminho)); }

// Loads nothing. The regulation list, registration data and OEM switches keep their contents until
// ReadConf replaces them, and the instrument already chosen stays through both calls.
void TConfGeral::SetDirInstalacao(std::string_view dirInstalacao) {
  dirInstalacao_ = std::string(dirInstalacao);
  iniEquipamento_ = paths::TCaminhoResolvido(dirInstalacao_ + std::string(kEquipamentoIni));
  iniConfOpcoes_ = paths::TCaminhoResolvido(dirInstalacao_ + std::string(kResOpcoesIni));
  iniEmpresa_ = paths::TCaminhoResolvido(dirInstalacao_ + std::string(kEmpresaIni));
  regional_ = TRegional{};
  combustiveis_ = TCombustiveis{};
}

void TConfGeral::ReadConf() {
  // One document serves all the lookups in opcoes below, so they agree with each other even if the
  // file changes meanwhile. The recognition flags at the end are read from the file separately.
  const ini::IniDocument opcoes = Arquivo(iniConfOpcoes_).ReadDocument();
  // Without a path to the options file, language, regulations and fuels stay as they are;
  // registration data and OEM switches are still processed.
  if (!IniConfOpcoes().empty()) {
    iniSelVeic_ = dirInstalacao_ + LerTexto(opcoes, "Geral", "IniSelVeic", kSelVeicPadrao);
    regional_.Idioma = LerTexto(opcoes, "regional", "idioma", "");
    regional_.Altitude = static_cast<uint32_t>(LerInteiro(opcoes, "regional", "Altitude", 0));
    regional_.AltitudeDesc = LerTexto(opcoes, "regional", "Altitude_desc", "");
    // Derived from the language just read, so it must follow that assignment. It selects the
    // language for the regulations and the fuel descriptions.
    const std::string sigla = regional_.SiglaIdioma();

    normas_ = LerNormas(dirInstalacao_, DirNormas(), sigla);

    // The configured regulation keeps its two folder names in every case (the start-up and the
    // test window choose their messages by them); everything else comes from its Geral.ini, so a
    // folder without one, or one that is gone, leaves no plug-in, fields or fuels of the previous
    // regulation behind.
    domain::TNorma atual;
    atual.DiretorioRelativo = LerTexto(opcoes, "norma", "diretorio_relativo", "");
    atual.Diretorio = dirInstalacao_ + atual.DiretorioRelativo;
    combustiveis_.Clear();
    // The empty test comes first because an empty relative folder would make Diretorio the
    // installation folder itself, which can exist.
    if (!atual.DiretorioRelativo.empty() && fs::DirectoryExists(paths::Resolve(atual.Diretorio)) && TemGeralIni(atual.Diretorio)) {
      // Replaces the whole record, including the two folder names set above; the fuel path on the
      // next line uses the folder from the new one.
      atual = LerNorma(dirInstalacao_, atual.Diretorio, sigla);
      combustiveis_ = LerArquivoCombustiveis(paths::Resolve(atual.Diretorio + std::string(kCombustiveisIni)), sigla);
    }
    regional_.NormaAtual = std::move(atual);
  }

  const ini::IniDocument empresa = Arquivo(iniEmpresa_).ReadDocument();
  for (const TEquipamento e : {TEquipamento::eqK7, TEquipamento::eqOpacimetro}) {
    // GetDirEquipE adds a separator, so the section is "Equip_\K7", not "Equip_K7". SetDadosEquip
    // must build the same name for its data to be found here.
    const std::string secao = "Equip_" + GetDirEquipE(e);
    domain::TDadosEquip& dados = dadosEquip_[Indice(e)];
    dados.PEF = LerTexto(empresa, secao, "PEF", "");
    dados.NrSerie = LerTexto(empresa, secao, "NrSerie", "");
    dados.Homologacao = LerTexto(empresa, secao, "Homologacao", "");
  }

  oem_.dir_empresa = LerTexto(opcoes, "oem", "dir_empresa", "Varonel");
  oem_.opacidade = LerBooleano(opcoes, "oem", "opacidade", true);
  oem_.gases = LerBooleano(opcoes, "oem", "gases", true);
  // An instrument the OEM switches exclude also has its recognition turned off in the file. The
  // flag is read first so that the file is written only when it is still on. Turning the switch on
  // again does not restore the flag.
  if (!oem_.opacidade && GetReconhecerEquip(TEquipamento::eqOpacimetro)) SetReconhecerEquip(TEquipamento::eqOpacimetro, false);
  if (!oem_.gases && GetReconhecerEquip(TEquipamento::eqK7)) SetReconhecerEquip(TEquipamento::eqK7, false);
}

TEquipamento TConfGeral::Equipamento() {
  // Once an instrument is known the file is no longer consulted; while there is none, every call
  // reads it again.
  if (equipamento_ != TEquipamento::eqNil || IniConfOpcoes().empty()) return equipamento_;
  const std::string lido = Arquivo(iniConfOpcoes_).ReadString("Geral", "Equipamento", "");
  const int32_t ordinal = numbers::ParseInt32Or(lido, 0);
  // Text that is not a number has become 0, and a number outside the enumeration becomes eqNil, so
  // the cast only sees valid values.
  const TEquipamento equipamento = domain::IsValidEquipamento(ordinal) ? static_cast<TEquipamento>(ordinal) : TEquipamento::eqNil;
  equipamento_ = equipamento;
  // The value read is written back (a missing or unreadable one as 0); an unchanged file is left alone.
  if (lido != numbers::FormatInt(static_cast<int>(equipamento))) SetEquipamento(equipamento);
  return equipamento_;
}

// The result concerns the file alone; the new instrument is in effect for this process either way.
bool TConfGeral::SetEquipamento(TEquipamento equipamento) {
  equipamento_ = equipamento;
  return Arquivo(iniConfOpcoes_).WriteInteger("Geral", "Equipamento", static_cast<int>(equipamento));
}

domain::TDadosEquip TConfGeral::DadosEquip() {
  // Can read the options file and write it back, so even this getter is not free of file access.
  const TEquipamento e = Equipamento();
  return e == TEquipamento::eqNil ? domain::TDadosEquip{} : dadosEquip_[Indice(e)];
}

bool TConfGeral::SetDadosEquip(const domain::TDadosEquip& dados) {
  const TEquipamento e = Equipamento();
  if (e == TEquipamento::eqNil) return false;
  dadosEquip_[Indice(e)] = dados;
  // The three values go out in a single call, under the section name that ReadConf reads.
  return Arquivo(iniEmpresa_).WriteStrings("Equip_" + GetDirEquipE(e),
                                           {{"PEF", dados.PEF}, {"NrSerie", dados.NrSerie}, {"Homologacao", dados.Homologacao}});
}

std::string TConfGeral::GetDirEquipE(TEquipamento equipamento) {
  // A value outside the enumeration gives no text at all, whereas eqNil passes the check and gives
  // a lone separator.
  if (!domain::IsValidEquipamento(static_cast<int>(equipamento))) return {};
  return "\\" + std::string(domain::PastaEquipamento(equipamento));
}

std::string TConfGeral::GetNameEquipE(TEquipamento equipamento) {
  return std::string(domain::PastaEquipamento(equipamento));
}

std::string TConfGeral::DirEquip() { return GetDirEquipE(Equipamento()); }
std::string TConfGeral::NomeEquipamento() { return GetNameEquipE(Equipamento()); }

std::string TConfGeral::DirNormas() const { return dirInstalacao_ + "\\data\\Normas"; }
std::string TConfGeral::DirResultados() const { return dirInstalacao_ + "\\data\\Resultados"; }

bool TConfGeral::SaveNorma() {
  // Stores what is in memory, so the caller must have put the chosen regulation into Regional()
  // first. ReadConf picks it up from this key.
  return Arquivo(iniConfOpcoes_).WriteString("norma", "diretorio_relativo", regional_.NormaAtual.DiretorioRelativo);
}

bool TConfGeral::SetIdioma(std::string_view idioma) {
  regional_.Idioma = std::string(idioma);
  return Arquivo(iniConfOpcoes_).WriteString("regional", "idioma", idioma);
}

bool TConfGeral::NOxEnabled() const { return Arquivo(iniConfOpcoes_).ReadBool("Geral", "NOxEnabled", false); }
bool TConfGeral::SetNOxEnabled(bool status) { return Arquivo(iniConfOpcoes_).WriteBool("Geral", "NOxEnabled", status); }

bool TConfGeral::TecladoVirtual() const { return Arquivo(iniConfOpcoes_).ReadBool("software", "teclado_virtual", false); }
bool TConfGeral::SetTecladoVirtual(bool status) {
  return Arquivo(iniConfOpcoes_).WriteBool("software", "teclado_virtual", status);
}

bool TConfGeral::GetReconhecerEquip(TEquipamento equipamento) const {
  // The key carries the separator, as in "\K7", and a missing key means the instrument is
  // recognised.
  return Arquivo(iniConfOpcoes_).ReadBool("reconhecer", GetDirEquipE(equipamento), true);
}
bool TConfGeral::SetReconhecerEquip(TEquipamento equipamento, bool status) {
  return Arquivo(iniConfOpcoes_).WriteBool("reconhecer", GetDirEquipE(equipamento), status);
}

// Built from the name without a separator, giving "Equipamento_K7", unlike the sections of
// empresa.ini. With no instrument configured it is "Equipamento_".
std::string TConfGeral::SecaoEquipamento() { return "Equipamento_" + NomeEquipamento(); }

int32_t TConfGeral::Tempo(std::string_view chave, int32_t padrao) {
  // Nothing in the system writes these keys (only TimePurga has a writer): a hand edit is their only
  // change, so a check of the file made within this clock tick is enough. The engine asks for the
  // unstable-readings limit at every sample.
  const ini::IniSnapshot equipamento = ini::ReadIniSnapshotRecent(iniEquipamento_.Nativo());
  // The default replaces a missing or unreadable value only; a zero or negative number is returned
  // as it stands.
  return LerInteiro(*equipamento.document, SecaoEquipamento(), chave, padrao);
}

int32_t TConfGeral::LimiteLeiturasInstaveis() { return Tempo("fLimiteLeiturasInstaveis", 10); }
int32_t TConfGeral::TimeAutoZero() { return Tempo("fTimeAutoZero", 60000); }
// Does not use the recent snapshot that Tempo accepts, so a value just stored by SetTimePurga is
// seen by the next call.
int32_t TConfGeral::TimePurga() { return Arquivo(iniEquipamento_).ReadInteger(SecaoEquipamento(), "fTimePurga", 15000); }
bool TConfGeral::SetTimePurga(int32_t ms) {
  const std::string secao = SecaoEquipamento();
  return Arquivo(iniEquipamento_).WriteInteger(secao, "fTimePurga", ms);
}
int32_t TConfGeral::TimeEstabilidade() { return Tempo("fTimeEstabilidade", 10000); }
int32_t TConfGeral::TimeEstabilidadeRC() { return Tempo("fTimeEstabilidadeRC", 5000); }
int32_t TConfGeral::TimeEstanqueidade() { return Tempo("fTimeEstanqueidade", 10000); }
int32_t TConfGeral::TimeCalibraO2() { return Tempo("fTimeCalibraO2", 60000); }
int32_t TConfGeral::TimeCapturaML() { return Tempo("fTimeCapturaML", 5000); }
int32_t TConfGeral::TimeCapturaRC() { return Tempo("fTimeCapturaRC", 7000); }

std::string TConfGeral::VersaoSoftware() const {
  return fumetra::system::GetVersaoArquivo(paths::Resolve(dirInstalacao_ + "\\bin\\Fumetra"));
}

std::string TConfGeral::VersaoWindows() const { return fumetra::system::NomeVersaoWindows(); }

}  // namespace fumetra::config

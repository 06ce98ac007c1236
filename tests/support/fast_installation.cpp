#include "support/fast_installation.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ini/ini_file.h"

namespace fumetra::testing {

namespace {

struct TempoLimites {
  std::string_view secao;
  std::string_view chave;
  int32_t padrao;  // the value a missing key reads as
};

// The waits of a limits file: holds, measuring and cleaning times. The time limits (the longest
// an acceleration, a deceleration, leaving idle or the temperature may take) stay as they are:
// a prompt operator never comes near them, and a short one would fail a test on a loaded machine.
// The step times of the diesel cleaning are added by number below.
constexpr TempoLimites kTemposLimites[] = {
    {"EnsaioMA", "Tempo", 150000},          {"EnsaioMA", "DelayMedicao", 0},
    {"EnsaioMA", "Media", 0},               {"EnsaioML", "Tempo", 30000},
    {"EnsaioML", "DelayMedicao", 0},        {"EnsaioML", "Media", 0},
    {"FumacaPreta", "AguardaTempo", 0},     {"Temperatura", "MantemMLNoFinal", 0},
    {"Temperatura", "AguardaTempoMinSCat", 0}, {"Temperatura", "AguardaTempoMinCCat", 0},
    {"HCGeral", "TempoDescont2500", 30000}, {"EnsaioOpac", "TempoMedicao", 5000},
};

int64_t Encurta(int64_t ms, int divisor) { return ms <= 0 ? ms : std::max<int64_t>(1, ms / divisor); }

void Grava(const ini::IniFile& arquivo, std::string_view secao, std::string_view chave, int64_t valor) {
  if (!arquivo.WriteInteger(secao, chave, valor)) {
    throw std::runtime_error("cannot shorten " + std::string(chave) + " in " + arquivo.Path());
  }
}

void EncurtaTempo(const ini::IniFile& arquivo, std::string_view secao, std::string_view chave, int32_t padrao, int divisor) {
  const int64_t atual = arquivo.ReadInteger(secao, chave, padrao);
  if (atual > 0) Grava(arquivo, secao, chave, Encurta(atual, divisor));
}

void EncurtaEquipamento(const std::string& root, int divisor) {
  const ini::IniFile arquivo(root + "/data/conf/equipamento.ini");
  for (const std::string& secao : arquivo.ReadSections()) {
    for (const std::string& chave : arquivo.ReadSection(secao)) {
      if (chave.rfind("fTime", 0) == 0) EncurtaTempo(arquivo, secao, chave, 0, divisor);
    }
  }
}

void EncurtaLimites(const std::string& path, int divisor) {
  const ini::IniFile arquivo(path);
  for (const TempoLimites& t : kTemposLimites) EncurtaTempo(arquivo, t.secao, t.chave, t.padrao, divisor);
  const int32_t passos = arquivo.ReadInteger("LimpesaDiesel", "QtdPassos", 0);
  for (int32_t i = 1; i <= passos; ++i) {
    EncurtaTempo(arquivo, "LimpesaDiesel", "Tempo" + std::to_string(i), 0, divisor);
  }
}

}  // namespace

void ShortenTimes(const std::string& root, int divisor) {
  if (divisor < 1) throw std::invalid_argument("divisor below 1");
  EncurtaEquipamento(root, divisor);
  namespace fs = std::filesystem;
  const fs::path normas = fs::path(root) / "data" / "Normas";
  if (!fs::is_directory(normas)) return;
  for (const auto& norma : fs::directory_iterator(normas)) {
    if (!norma.is_directory()) continue;
    for (const auto& categoria : fs::directory_iterator(norma.path())) {
      const fs::path limites = categoria.path() / "Limites_Geral.ini";
      if (categoria.is_directory() && fs::is_regular_file(limites)) EncurtaLimites(limites.string(), divisor);
    }
  }
}

std::string CopyFastStage(const TempDir& dir, int divisor) {
  const std::string root = CopyStage(dir);
  ShortenTimes(root, divisor);
  return root;
}

}  // namespace fumetra::testing

#include "k7/k7_tempos.h"

#include "ini/ini_file.h"
#include "paths/path_resolver.h"

namespace fumetra::services::k7 {

TemposEquipamentoIni::TemposEquipamentoIni(std::string installationFolder)
    : installationFolder_(std::move(installationFolder)) {}

uint32_t TemposEquipamentoIni::Le(const char* key, uint32_t fallback) const {
  const fumetra::ini::IniFile file(fumetra::paths::ResolveIn(installationFolder_, "data\\conf\\equipamento.ini"));
  const int32_t value = file.ReadInteger("Equipamento_K7", key, static_cast<int32_t>(fallback));
  return value < 0 ? fallback : static_cast<uint32_t>(value);
}

uint32_t TemposEquipamentoIni::TimeEstanqueidade() const { return Le("fTimeEstanqueidade", kTimeEstanqueidadePadrao); }
uint32_t TemposEquipamentoIni::TimeAutoZero() const { return Le("fTimeAutoZero", kTimeAutoZeroPadrao); }
uint32_t TemposEquipamentoIni::TimeCalibraO2() const { return Le("fTimeCalibraO2", kTimeCalibraO2Padrao); }
uint32_t TemposEquipamentoIni::TimePurga() const { return Le("fTimePurga", kTimePurgaPadrao); }

}  // namespace fumetra::services::k7

/*
 * Moves a reading field by field between the domain object and the flat record, in both
 * directions. CopyToMirror and CopyFromMirror handle opacity, rpm and temperature themselves and
 * leave the gases to LeituraMirrorAccess. A field added to the record needs a line in both
 * directions, or it is lost on the way.
 */
#include "boundary/leitura_mirror.h"

#include <cstring>
#include <type_traits>

namespace fumetra::boundary {

// The record is zeroed as raw bytes below, which is only valid for such a type; giving it a member
// such as std::string stops the build here.
static_assert(std::is_standard_layout_v<fumetra_TLeituraEquip> && std::is_trivially_copyable_v<fumetra_TLeituraEquip>);

struct LeituraMirrorAccess {
  static void ToMirror(const domain::TGases& gases, fumetra_TLeituraEquip& mirror) {
    mirror.HC = gases.fHC;
    mirror.CO = gases.fCO;
    mirror.CO2 = gases.fCO2;
    mirror.O2 = gases.fO2;
    mirror.NOx = gases.fNOx;
    mirror.DateTime = gases.fDateTime;
    mirror.Aprovado = gases.Aprovado ? 1 : 0;
  }
  static void FromMirror(const fumetra_TLeituraEquip& mirror, domain::TGases& gases) {
    gases.fHC = mirror.HC;
    gases.fCO = mirror.CO;
    gases.fCO2 = mirror.CO2;
    gases.fO2 = mirror.O2;
    gases.fNOx = mirror.NOx;
    gases.fDateTime = mirror.DateTime;
    // Any value other than 0 counts as approved, so a 2 reads as true and would go out again as 1.
    gases.Aprovado = mirror.Aprovado != 0;
  }
};

void CopyToMirror(const domain::TLeituraEquip& leitura, fumetra_TLeituraEquip& mirror) {
  // Must come before the gases are copied, or it would wipe them. It also clears any padding and
  // old contents of the caller's record.
  std::memset(&mirror, 0, sizeof mirror);
  LeituraMirrorAccess::ToMirror(leitura.Gases, mirror);
  mirror.OpacInst = leitura.Opacidade.OpacInst;
  mirror.OpacInstPico = leitura.Opacidade.OpacInstPico;
  mirror.OpacPorc = leitura.Opacidade.OpacPorc;
  mirror.OpacPorcPico = leitura.Opacidade.OpacPorcPico;
  mirror.Rpm = leitura.Rpm;
  mirror.Temp = leitura.Temp;
}

void CopyFromMirror(const fumetra_TLeituraEquip& mirror, domain::TLeituraEquip& leitura) {
  LeituraMirrorAccess::FromMirror(mirror, leitura.Gases);
  leitura.Opacidade.OpacInst = mirror.OpacInst;
  leitura.Opacidade.OpacInstPico = mirror.OpacInstPico;
  leitura.Opacidade.OpacPorc = mirror.OpacPorc;
  leitura.Opacidade.OpacPorcPico = mirror.OpacPorcPico;
  leitura.Rpm = mirror.Rpm;
  leitura.Temp = mirror.Temp;
}

}  // namespace fumetra::boundary

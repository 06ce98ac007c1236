#pragma once
// The Dumeli regulation: cars (with the air-injection check) and motorcycles with the gas
// analyser, on the oldest framework generation; the configured instrument picks the procedure.
#include "normativa_antiga.h"

namespace fumetra::normframework {

inline constexpr TVarianteAntiga kVarianteDumeli{.ProcedimentoPeloInstrumento = true, .ZeraResultadoAntesDaInjecao = true};

class TDumeli : public TNormativaAntiga {
 public:
  TDumeli();
  // The plug-in's engine, created on first use; it lives until the plug-in is unloaded.
  static TDumeli& GI();
};

}  // namespace fumetra::normframework

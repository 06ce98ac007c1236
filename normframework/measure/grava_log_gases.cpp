// The gas log: the samples of the last idle measurement with a moving average and their mean,
// in bin\log\gases.ini, replaced whole at every such measurement.
#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "fs/file_io.h"
#include "ini/ini_section_text.h"
#include "numbers/date_time.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"

namespace fumetra::normframework {

namespace {

void PoeGases(ini::Pares& pares, const TGasesCalculados& g) {
  pares.emplace_back("Co", numbers::FormatGeneral(g.CO()));
  pares.emplace_back("CO2", numbers::FormatGeneral(g.CO2()));
  pares.emplace_back("O2", numbers::FormatGeneral(g.O2()));
  pares.emplace_back("HC", numbers::FormatGeneral(g.HC()));
  pares.emplace_back("NOx", numbers::FormatGeneral(g.NOx()));
}

void PoeSecao(std::string& texto, std::string_view nome, const ini::Pares& pares) {
  texto += ini::SectionText(nome, pares).value_or(std::string());
}

}  // namespace

void TNormativa::GravaLogGases(const TGasesCalculadosMedia& Amostras) {
  const std::string arquivo = paths::ResolveIn(config::TConfGeral::GI().DirInstalacao(), "\\bin\\log\\gases.ini");
  // Built section by section, in time linear in the samples, and written in one replacement: the
  // log never holds a mix of two measurements.
  std::string texto;
  PoeSecao(texto, "Geral", {{"QtdLeituras", numbers::FormatInt(static_cast<int64_t>(Amostras.Count()))}});
  ini::Pares pares;
  for (size_t i = 0; i < Amostras.Count(); ++i) {
    const TGasesCalculados& a = Amostras.Item(i);
    pares.clear();
    pares.emplace_back("DataHora", numbers::FormatDateTimeText(a.DateTime()));
    PoeGases(pares, a);
    pares.emplace_back("FatorDil", numbers::FormatGeneral(a.FatorDiluicao()));
    pares.emplace_back("COc", numbers::FormatGeneral(a.COc()));
    pares.emplace_back("HCc", numbers::FormatGeneral(a.HCc()));
    PoeSecao(texto, "Leitura" + std::to_string(i), pares);
  }
  const TGasesCalculados media = Amostras.Calculados();
  pares.clear();
  PoeGases(pares, media);
  pares.emplace_back("COc", numbers::FormatGeneral(media.COc()));
  pares.emplace_back("HCc", numbers::FormatGeneral(media.HCc()));
  PoeSecao(texto, "Media", pares);
  fs::WriteFileAtomic(arquivo, texto);
}

}  // namespace fumetra::normframework

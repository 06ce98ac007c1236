// The gas log: the samples of the last idle measurement with a moving average and their mean,
// in bin\log\gases.ini, replaced whole at every such measurement.
#include "config/conf_geral.h"
#include "engine/normativa.h"
#include "ini/ini_file.h"
#include "numbers/date_time.h"
#include "numbers/number_format.h"
#include "paths/path_resolver.h"

namespace fumetra::normframework {

namespace {
void GravaGases(ini::IniDocument& doc, const std::string& secao, const TGasesCalculados& g) {
  doc.SetValue(secao, "Co", numbers::FormatGeneral(g.CO()));
  doc.SetValue(secao, "CO2", numbers::FormatGeneral(g.CO2()));
  doc.SetValue(secao, "O2", numbers::FormatGeneral(g.O2()));
  doc.SetValue(secao, "HC", numbers::FormatGeneral(g.HC()));
  doc.SetValue(secao, "NOx", numbers::FormatGeneral(g.NOx()));
}
}  // namespace

void TNormativa::GravaLogGases(const TGasesCalculadosMedia& Amostras) {
  const std::string arquivo = paths::ResolveIn(config::TConfGeral::GI().DirInstalacao(), "\\bin\\log\\gases.ini");
  // Built whole and written in one replacement: the log never holds a mix of two measurements.
  ini::IniDocument doc;
  doc.SetValue("Geral", "QtdLeituras", numbers::FormatInt(static_cast<int64_t>(Amostras.Count())));
  for (size_t i = 0; i < Amostras.Count(); ++i) {
    const TGasesCalculados& a = Amostras.Item(i);
    const std::string secao = "Leitura" + std::to_string(i);
    doc.SetValue(secao, "DataHora", numbers::FormatDateTimeText(a.DateTime()));
    GravaGases(doc, secao, a);
    doc.SetValue(secao, "FatorDil", numbers::FormatGeneral(a.FatorDiluicao()));
    doc.SetValue(secao, "COc", numbers::FormatGeneral(a.COc()));
    doc.SetValue(secao, "HCc", numbers::FormatGeneral(a.HCc()));
  }
  const TGasesCalculados media = Amostras.Calculados();
  GravaGases(doc, "Media", media);
  doc.SetValue("Media", "COc", numbers::FormatGeneral(media.COc()));
  doc.SetValue("Media", "HCc", numbers::FormatGeneral(media.HCc()));
  ini::IniFile(arquivo).Edit([&doc](ini::IniDocument& atual) {
    atual = doc;
    return true;
  });
}

}  // namespace fumetra::normframework

/*
 * Works out where a test's report files lie: the layout's folder and file name, the test's results
 * folder and the name of its PDF, and whether that PDF has to be written on closing. The test type
 * picks the branch in the first three; the last two work on paths they are given. Results folders
 * may come with or without a final separator.
 */
#include "report/pasta_relatorio.h"

#include <filesystem>
#include <system_error>

#include "numbers/date_time.h"
#include "results/result_store_layout.h"
#include "text/case_fold.h"

namespace fumetra::services::relatorio {
namespace {

bool Separador(char c) { return c == '\\' || c == '/'; }

// The same folder written with either separator and in any letter case.
bool MesmaPasta(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Separador(a[i]) != Separador(b[i])) return false;
    if (!Separador(a[i]) && !text::EqualsIgnoreCase(a.substr(i, 1), b.substr(i, 1))) return false;
  }
  return true;
}

std::string_view SemSeparadorFinal(std::string_view pasta) {
  while (!pasta.empty() && Separador(pasta.back())) pasta.remove_suffix(1);
  return pasta;
}

}  // namespace

std::string PastaModeloRelatorio(std::string_view dirInstalacao, int64_t tipoTeste, std::string_view equip,
                                 std::string_view layout) {
  std::string pasta(dirInstalacao);
  if (tipoTeste == kTesteSimples) return pasta + "\\" + std::string(equip) + "\\data\\cont_simples\\";
  // Joined as they stand, so the separator between them must come from one of the two.
  return pasta + std::string(layout);
}

std::string_view ArquivoLayoutRelatorio(int64_t tipoTeste) {
  if (tipoTeste == kTesteOficial) return "modelo_rel_01.fr3";
  if (tipoTeste == kTesteSimples) return "relatorio_continuo_simples.fr3";
  return "relatorio_continuo_completo.fr3";
}

// placa and data matter only for an official test, and a data that does not read gives no folder.
// Other types share one folder.
std::optional<std::string> GetDirTeste(std::string_view dirResultados, int64_t tipoTeste, std::string_view placa,
                                       std::string_view data) {
  const std::string base = std::string(SemSeparadorFinal(dirResultados)) + "\\";
  if (tipoTeste != kTesteOficial) return base + std::string(results::kPastaContinuo);
  const std::optional<numbers::DateTime> dataHora = numbers::ParseDateTimeText(data);
  if (!dataHora) return std::nullopt;
  return base + results::PastaTesteOficial(placa, *dataHora);
}

// The name is the path below the results folder without its separators: with "C:\res" and
// "C:\res\ABC\01\" it is "ABC01", giving "C:\res\ABC\01\ABC01.pdf". A folder outside the results
// folder uses its whole path.
std::string ArquivoPdfTeste(std::string_view dirResultados, std::string_view dirTeste) {
  const std::string_view pasta = SemSeparadorFinal(dirTeste);
  std::string_view resto = pasta;
  const std::string_view base = SemSeparadorFinal(dirResultados);
  // The separator after the common part is needed so that "C:\res2" does not count as lying in
  // "C:\res".
  if (!base.empty() && pasta.size() > base.size() && MesmaPasta(pasta.substr(0, base.size()), base) &&
      Separador(pasta[base.size()])) {
    resto = pasta.substr(base.size());
  }
  std::string nome;
  for (const char c : resto) {
    if (!Separador(c)) nome.push_back(c);
  }
  return std::string(pasta) + "\\" + nome + ".pdf";
}

// True when a comment was saved, the PDF is missing or its time cannot be read, or it is older
// than geral.
bool GravaPdfAoFechar(const std::string& pdf, const std::string& geral, bool comentarioGravado) {
  std::error_code erro;
  if (comentarioGravado || !std::filesystem::is_regular_file(pdf, erro)) return true;
  const auto dataPdf = std::filesystem::last_write_time(pdf, erro);
  if (erro) return true;
  const auto dataGeral = std::filesystem::last_write_time(geral, erro);
  // If the time of geral cannot be read there is nothing to compare with, and the existing PDF is
  // kept.
  return !erro && dataPdf < dataGeral;
}

}  // namespace fumetra::services::relatorio

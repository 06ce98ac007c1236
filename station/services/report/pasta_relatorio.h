#pragma once
// Where a test's report comes from and goes to: the template folder its general record names,
// the layout file of its kind of test, its result folder and the name of its PDF.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fumetra::services::relatorio {

inline constexpr std::string_view kConfigRel = "config_rel.xml";
inline constexpr std::string_view kConfigRelTrad = "config_rel_trad.xml";

// The kinds of test as the general record stores them (`tipo_teste`).
inline constexpr int64_t kTesteContinuo = 0, kTesteOficial = 1, kTesteSimples = 2;

// The installation folder followed by the record's `layout`; a simple test's templates are always
// those of its instrument: the installation folder, "\", `equip` and "\data\cont_simples\".
std::string PastaModeloRelatorio(std::string_view dirInstalacao, int64_t tipoTeste, std::string_view equip,
                                 std::string_view layout);

// modelo_rel_01.fr3 (official), relatorio_continuo_completo.fr3 (continuous; also any unknown
// kind), relatorio_continuo_simples.fr3 (simple).
std::string_view ArquivoLayoutRelatorio(int64_t tipoTeste);

// The result folder of a general record: "continuo" for any kind but an official test, else the
// plate, date and time folders. Nothing when an official record's date does not read.
std::optional<std::string> GetDirTeste(std::string_view dirResultados, int64_t tipoTeste, std::string_view placa,
                                       std::string_view data);

// The test's PDF: in its folder, named after the folder's path below the results folder with the
// separators removed ("ABC1234_p05_03_2016_d14_07_09_t.pdf", "continuo.pdf").
std::string ArquivoPdfTeste(std::string_view dirResultados, std::string_view dirTeste);

// Whether the report window writes the test's PDF when it closes: when there is none, when a
// comment was stored, or when the PDF is older than the test's general record. The last case is
// the shared continuous folder, whose next test replaces the records but not the PDF of the test
// before it. Native paths.
bool GravaPdfAoFechar(const std::string& pdf, const std::string& geral, bool comentarioGravado);

}  // namespace fumetra::services::relatorio

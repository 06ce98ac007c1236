#pragma once
// A prepared report written as a PDF. The file is written beside its final name and renamed over
// it once complete, so a failed export never leaves half a PDF where a whole one was expected.
#include <string>

#include "report/pintor_relatorio.h"

namespace fumetra::ui::relatorio {

// The target is a stored or native path (resolved without regard to case). Throws
// std::runtime_error with the file named when it cannot be written.
void ExportaPdf(TPintorRelatorio& pintor, const TRelatorioPreparado& relatorio, const std::string& arquivo);

}  // namespace fumetra::ui::relatorio

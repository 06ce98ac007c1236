#pragma once
// A stored test's report as the station prints it: shown by the report window, which writes the
// test's PDF when it closes, and read back word by word with each word's place on the page.
#include <cstdint>
#include <set>
#include <string>

#include "support/temp_tree.h"

namespace fumetra::testing {

// A copy of what a report reads from the staged installation (data, pictures, the simple tests'
// templates). With `plugins`, the staged programs and plug-ins are linked into it as well, so that
// a regulation's test can run there (the log folder is the copy's own).
std::string CopiaInstalacao(const TempDir& dir, bool plugins);

// Shows the report of the stored test in the report window of the configured installation and
// closes it; returns the PDF the window wrote ("" when it wrote none). With
// FUMETRA_AMOSTRAS_RELATORIO set to a folder, the PDF is copied there as <nome>.pdf.
std::string PdfDaJanela(const std::string& pasta, int64_t cod, const std::string& nome);

struct TFolha {
  size_t paginas = 0;
  std::set<std::string> palavras;  // every word of the sheet
  std::string juntas;              // every word of the sheet joined without blanks (see SemEspacos)
};

// Reads the sheet; a word printed over another, a word off its page and a page without the
// workshop's header are reported as test failures.
TFolha LeFolha(const std::string& pdf);

}  // namespace fumetra::testing
